// One row of the object list: the object's type icon, its name (elided, the full name in the
// tooltip), its type and two toggles that hide or lock it. The pictures switch to their light
// ("_white") variants while the row is selected. A toggle click goes straight to the object
// list (ShapeItemOwner), which changes the objects and writes the new state back.
#pragma once

#include "CWidget.h"

#include <QSharedPointer>

#include <memory>

class InteractiveObject;
namespace Ui {
class ShapeItemWidget;
}

class ShapeItemWidget : public CWidget {
    Q_OBJECT
public:
    ShapeItemWidget(QSharedPointer<InteractiveObject> object, QWidget* parent = nullptr);
    ~ShapeItemWidget() override;

    QSharedPointer<InteractiveObject> object() const { return m_object; }

    void setIconUrl(const QString& url);
    QString iconUrl() const { return m_iconUrl; }
    // The full name goes into the tooltip; the label shows it on one line, elided to fit.
    void setNameLabel(const QString& name);
    QString getNameLabel() const;
    void setTypeString(const QString& type);
    void setHidden(bool hidden);
    void setLock(bool lock);
    void setHiddenVisible(bool visible);
    void setLockVisible(bool visible);
    // The font family of a text object's name; empty for the style sheet's font.
    void setFontName(const QString& family);
    bool selected() const { return m_bSelected; }

    void styleNameLabel();
    void updateHidden();
    void updateLock();
    void textNameLabel(const QString& text);

    // Scratch mark of the object list while it rebuilds its rows; the row never reads it.
    int m_listMark = 0;

public slots:
    void isSelected(bool sel);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The theme picture for a toggle state, "_white" while selected.
    QString togglePicture(const char* name) const;
    void showToggle(QWidget* button, bool checked, const char* onName, const char* offName);

    std::unique_ptr<Ui::ShapeItemWidget> ui;
    QSharedPointer<InteractiveObject> m_object;
    QString m_iconUrl;
    QString m_fontName;
    bool m_bSelected = false;
    bool m_bHidden = false;
    bool m_bLock = false;
};
