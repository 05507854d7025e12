// Spiral page.
#include "HelixWidget.h"

#include "foundation/CApp.h"

#include "ui_HelixWidget.h"
#include "widgets/QObjectBlockSignal.h"

#include <memory>
#include <vector>

// Connects the page's editors to on_edit() and then shows the default record; with no spiral set
// yet, present() leaves the property area disabled.
HelixWidget::HelixWidget(QWidget* parent) : PropWidget(parent), ui(new Ui::HelixWidget)
{
    ui->setupUi(this);
    // Every text of the page comes from its form.
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, [this] { ui->retranslateUi(this); });
    for (CNumberDoubleEdit* edit : {ui->edit_minRadius, ui->edit_minGap, ui->edit_maxGap, ui->edit_gapStep}) {
        edit->setRange(0.001, 9999, 2);
        connect(edit, &QLineEdit::editingFinished, this, &HelixWidget::on_edit);
    }
    // The counts are stored in 16 bits, so the whole range of the editors is kept.
    for (CNumberIntEdit* edit : {ui->edit_outCount, ui->edit_inCount}) {
        edit->setRange(0, 9999);
        connect(edit, &QLineEdit::editingFinished, this, &HelixWidget::on_edit);
    }
    for (QRadioButton* radio : {ui->radio_equal, ui->radio_scaleUp, ui->radio_scaleDown, ui->radio_insideToOut,
                                ui->radio_outsideToIn})
        connect(radio, &QRadioButton::clicked, this, &HelixWidget::on_edit);
    present();
}

// The page owns the form object through a plain pointer, so it is deleted here; the child widgets
// belong to the Qt parent tree.
HelixWidget::~HelixWidget() { delete ui; }

// The cast yields null for an element of another kind. The page then keeps the last record on
// display but disabled, because present() tests m_obj and not the record.
void HelixWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    m_obj = obj.dynamicCast<HelixObject>();
    if (m_obj)
        m_prop = m_obj->prop();
    present();
}

void HelixWidget::present()
{
    // The blocks last until the function returns, so none of the five radio buttons signals while
    // the record is being shown.
    std::vector<std::unique_ptr<QObjectBlockSignal>> blocks;
    for (QRadioButton* radio : {ui->radio_equal, ui->radio_scaleUp, ui->radio_scaleDown, ui->radio_insideToOut,
                                ui->radio_outsideToIn})
        blocks.push_back(std::make_unique<QObjectBlockSignal>(radio));
    ui->widget_property->setEnabled(!m_obj.isNull());
    switch (m_prop.pitchMode) {
    case 0:
        ui->radio_equal->setChecked(true);
        ui->edit_maxGap->setEnabled(false);
        ui->edit_gapStep->setEnabled(false);
        break;
    case 1:
    case 2:
        (m_prop.pitchMode == 1 ? ui->radio_scaleUp : ui->radio_scaleDown)->setChecked(true);
        ui->edit_maxGap->setEnabled(true);
        ui->edit_gapStep->setEnabled(true);
        break;
    // A mode other than 0, 1 or 2 leaves the buttons and the enabling as they were; the next
    // fetch() then stores the mode of whichever button is checked.
    default:
        break;
    }
    if (m_prop.direction == 0)
        ui->radio_insideToOut->setChecked(true);
    else if (m_prop.direction == 1)
        ui->radio_outsideToIn->setChecked(true);
    ui->edit_minRadius->setValue(m_prop.minRadius);
    ui->edit_minGap->setValue(m_prop.minGap);
    ui->edit_maxGap->setValue(m_prop.maxGap);
    ui->edit_gapStep->setValue(m_prop.gapStep);
    ui->edit_outCount->setValue(m_prop.outCount);
    ui->edit_inCount->setValue(m_prop.inCount);
}

// Reads the whole page back into the record, including editors that are disabled, so the
// pitch-change values survive a switch to equal pitch and back.
void HelixWidget::fetch()
{
    if (ui->radio_equal->isChecked())
        m_prop.pitchMode = 0;
    else if (ui->radio_scaleUp->isChecked())
        m_prop.pitchMode = 1;
    else if (ui->radio_scaleDown->isChecked())
        m_prop.pitchMode = 2;
    else
        m_prop.pitchMode = 0;
    m_prop.direction = ui->radio_insideToOut->isChecked() ? 0 : 1;
    m_prop.minRadius = ui->edit_minRadius->value();
    m_prop.minGap = ui->edit_minGap->value();
    m_prop.maxGap = ui->edit_maxGap->value();
    m_prop.gapStep = ui->edit_gapStep->value();
    m_prop.outCount = uint16_t(ui->edit_outCount->value());
    m_prop.inCount = uint16_t(ui->edit_inCount->value());
}

// Order matters: the record is read first, then written to the spiral, and present() comes last so
// that a new pitch mode enables or disables its editors. Without a spiral only the record changes.
void HelixWidget::on_edit()
{
    fetch();
    // The local shared pointer keeps the spiral alive during the call, even if m_obj is replaced
    // meanwhile.
    if (const QSharedPointer<HelixObject> obj = m_obj)
        obj->setPropertyApplyToDoc(m_prop, nullptr);
    present();
}

void HelixWidget::apply() { on_edit(); }
