// Array window for both kinds of array (rectangular and circular) with the inner-array choice;
// it edits one array record, which the caller applies.
#pragma once

#include "CDialog.h"
#include "param/arrayParam.h"

class CImageButton;
class CNumberDoubleEdit;
class QCheckBox;
class QLabel;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class ArrayDialog : public CDialog {
    Q_OBJECT
public:
    explicit ArrayDialog(QWidget* parent = nullptr);

    // True hides the serial-number option; its state still goes through unchanged.
    void setMode(bool hideSerialOption);
    void setParam(const ArrayParam& param);
    ArrayParam getParam() const { return m_param; }
    bool isInnerArray() const { return m_inner; }
    void present();
    void fetch();
    void setArrayTypeUi(int type);
    ArrayType uiToArrayType() const;
    void notifyLanguage() override;

public slots:
    void slot_typeChanged();
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void on_edit_rect_horCount_textEdited(const QString&);
    void on_edit_rect_verCount_textEdited(const QString&);
    void on_edit_circle_count_textEdited(const QString&);
    void onNotifyLanguage();

private:
    ArrayParam m_param;
    bool m_inner = false;
    QCheckBox* m_checkInner = nullptr;
    QCheckBox* m_checkSerial = nullptr;
    QGroupBox* m_typeBox = nullptr;
    QGroupBox* m_arrayBox = nullptr;
    QGroupBox* m_spacingBox = nullptr;
    QRadioButton* m_radioRect = nullptr;
    QRadioButton* m_radioCircle = nullptr;
    QRadioButton* m_radioCenter = nullptr;
    QRadioButton* m_radioSpace = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_pageRect = nullptr;
    QWidget* m_pageCircle = nullptr;
    CImageButton* m_direction = nullptr;
    CImageButton* m_dual = nullptr;
    CImageButton* m_circleDirection = nullptr;
    CNumberDoubleEdit* m_horCount = nullptr;
    CNumberDoubleEdit* m_verCount = nullptr;
    CNumberDoubleEdit* m_horSpace = nullptr;
    CNumberDoubleEdit* m_verSpace = nullptr;
    CNumberDoubleEdit* m_circleCount = nullptr;
    CNumberDoubleEdit* m_radius = nullptr;
    CNumberDoubleEdit* m_startAngle = nullptr;
    CNumberDoubleEdit* m_angleSpace = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QList<QPair<QLabel*, const char*>> m_labels;
};
