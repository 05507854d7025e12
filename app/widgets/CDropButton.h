// Tool button with a drop-down menu of values, each with an icon and a text; the button shows
// the current value's icon and text.
#pragma once

#include <QIcon>
#include <QToolButton>
#include <QVariant>

#include <map>

class CMenu;
class QAction;

class CDropButton : public QToolButton {
    Q_OBJECT
public:
    explicit CDropButton(QWidget* parent = nullptr);

    // A null value is ignored; an equal value replaces its entry. The first value inserted into
    // an empty button becomes the current one.
    void insert(const QIcon& icon, const QVariant& value, const QString& text);
    // Emits nothing; a value without an entry changes nothing.
    void setCurrentValue(const QVariant& value);
    QVariant getCurrentValue() const;
    bool containValue(const QVariant& value) const;
    // The entry's icon, or an empty icon.
    QIcon icon(const QVariant& value) const;
    using QToolButton::icon;
    void setIconSizeWithScale(const QSize& size);
    // The owner keeps ownership of a menu set here.
    void setCMenu(CMenu* menu);
    // Rebuilds the menu from the entries, in value order; without a menu of the owner's, the
    // button makes one of its own.
    void initializeMenuAction();

signals:
    void signal_currentValueChanged(const QVariant& var);

public slots:
    void on_menu_triggered(QAction* act);

private:
    struct Entry {
        QIcon icon;
        QString text;
    };
    struct VariantOrder {
        bool operator()(const QVariant& a, const QVariant& b) const;
    };
    std::map<QVariant, Entry, VariantOrder> m_items;
    CMenu* m_pMenu = nullptr;
};
