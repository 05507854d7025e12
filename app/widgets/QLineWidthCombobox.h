// Combo box whose popup lists line-width samples; the chosen width itself (not a row number) is
// what the box holds and reports.
#pragma once

#include <QComboBox>
#include <QList>

class QListWidget;
class QPenWidget;

class QLineWidthCombobox : public QComboBox {
    Q_OBJECT
public:
    explicit QLineWidthCombobox(QWidget* parent = nullptr);

    // Sample kind of rows made afterwards (0 dots, other values lines).
    void SetType(int type);
    int GetCurrentIndex() const;
    // Shows the width; emits nothing.
    void SetCurrentIndex(int width);
    // Adds a row without changing the list GetList returns.
    void appendItem(const int& width);
    void SetList(QList<int>& widths);
    QList<int> GetList() const;

    QPenWidget* penLineEdit() const { return m_lineEdit; }
    QListWidget* listWidget() const { return m_listWidget; }

signals:
    void SelectedItemChanged(int index);

private slots:
    void onClickPenWidget(const int& index);

private:
    QPenWidget* m_lineEdit = nullptr;
    QListWidget* m_listWidget = nullptr;
    int m_type = 1;
    int m_currentIndex = 1;  // a width, 1 until the first choice
    QList<int> m_widthList;
};
