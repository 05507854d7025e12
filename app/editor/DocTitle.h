// The tab of one open document in the document dock: an optional icon, the document's name, the
// modified mark and a close button. It stands for its document by the scene's id; its look
// (current tab, modified document) is the theme's, through style classes.
#pragma once

#include "widgets/CWidget.h"

#include <QPixmap>
#include <QString>

#include <memory>

namespace Ui {
class DocTitle;
}

class DocTitle : public CWidget {
    Q_OBJECT
public:
    explicit DocTitle(QWidget* parent = nullptr);
    ~DocTitle() override;

    void setSceneId(QString id) { m_sceneId = id; }
    QString sceneId() const { return m_sceneId; }
    void setTitle(QString title);
    void setIcon(QPixmap& pixmap);
    void setCurrentDocFlag(bool current);
    bool isCurrentDoc() const { return m_isCurrent; }
    // The style of the current tab without remembering it.
    void setSelected(bool selected);
    void setModifiedFlag(bool modified);
    bool isModified() const { return m_isModified; }
    void setCloseButtonVisible(bool visible);
    bool isCloseButtonVisible() const;
    void setMinMaxWidth(int min, int max);
    void setAside(bool, QString) {}

signals:
    void signal_clicked(QString id);
    void signal_close(QString id);

public slots:
    void on_docNameChanged(QString str) { setTitle(str); }
    void on_btn_docClose_clicked();

public:
    // The close button's hover; connected by pointer, as no child is named "closebtn".
    void on_closebtn_mouseTracking(bool) {}

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override { QWidget::enterEvent(event); }
    void leaveEvent(QEvent* event) override { QWidget::leaveEvent(event); }

private:
    void applySelectedStyle(bool selected);
    void repolishName();

    std::unique_ptr<Ui::DocTitle> ui;
    bool m_isCurrent = false;
    QString m_sceneId;
    bool m_isModified = false;
};
