// Asks for a text to find and the text that replaces it.
#pragma once

#include "CDialog.h"

class CLineEdit;
class QLabel;
class QPushButton;

class TextModifyDialog : public CDialog {
    Q_OBJECT
public:
    explicit TextModifyDialog(QWidget* parent = nullptr);

    void setSourceString(const QString& text);
    QString getSourceString() const;
    QString getDestinationString() const;
    void notifyLanguage() override;

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void onNotifyLanguage();

private:
    CLineEdit* m_source = nullptr;
    CLineEdit* m_destination = nullptr;
    QLabel* m_sourceLabel = nullptr;
    QLabel* m_destinationLabel = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
