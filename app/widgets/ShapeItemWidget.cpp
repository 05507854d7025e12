// A row of the object list.
#include "ShapeItemWidget.h"

#include "ShapeItemOwner.h"
#include "foundation/styleClass.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "ui_ShapeItemWidget.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QStyle>

namespace {

// Toggle and icon pictures are a little smaller than a line of text.
int pictureSize() { return int(0.8 * ternvale::CalcOneEmSize()); }

}  // namespace

// The row shares ownership of the object, which therefore lives at least as long as the row; its
// state is never read from here but comes in through the setters.
ShapeItemWidget::ShapeItemWidget(QSharedPointer<InteractiveObject> object, QWidget* parent)
    : CWidget(parent, Qt::WindowFlags(), QString()), ui(std::make_unique<Ui::ShapeItemWidget>()),
      m_object(std::move(object))
{
    ui->setupUi(this);
    ui->btn_hidden->setCheckable(true);
    ui->btn_lock->setCheckable(true);
    ui->horizontalLayout->setStretchFactor(ui->label_name, 1);
    // clicked comes from the operator, not from setChecked, so writing a state back cannot call
    // the owner again. The button has already flipped when this runs. The owner is looked up at
    // each click, so a row may be built before the list registers.
    connect(ui->btn_hidden, &QPushButton::clicked, this, [this](bool checked) {
        if (ShapeItemOwner* owner = ShapeItemOwner::instance())
            owner->HiddenShapeItem(this, checked);
    });
    connect(ui->btn_lock, &QPushButton::clicked, this, [this](bool checked) {
        if (ShapeItemOwner* owner = ShapeItemOwner::instance())
            owner->LockShapeItem(this, checked);
    });
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_StyleSheetTarget);
    ui->label_name->setWordWrap(false);
}

ShapeItemWidget::~ShapeItemWidget() = default;

void ShapeItemWidget::setIconUrl(const QString& url)
{
    if (url == m_iconUrl)
        return;
    m_iconUrl = url;
    const int size = pictureSize();
    ui->label_icon->setFixedSize(size, size);
    ternvale::setScaledContent(ui->label_icon, url);
}

void ShapeItemWidget::setNameLabel(const QString& name)
{
    // Compared with the tooltip because the label may hold only a shortened form of the name.
    if (name == ui->label_name->toolTip())
        return;
    ui->label_name->setToolTip(name);
    textNameLabel(name);
}

// Returns the text as shown, possibly elided; the full name is in the tooltip.
QString ShapeItemWidget::getNameLabel() const { return ui->label_name->text(); }

void ShapeItemWidget::setTypeString(const QString& type)
{
    if (ui->label_type->text() != type)
        ui->label_type->setText(type);
}

// Concerns the object, not the row: it takes the place of QWidget::setHidden for callers of this
// class and leaves the row itself on screen. The owner is not told.
void ShapeItemWidget::setHidden(bool hidden)
{
    m_bHidden = hidden;
    updateHidden();
}

void ShapeItemWidget::setLock(bool lock)
{
    m_bLock = lock;
    updateLock();
}

void ShapeItemWidget::setHiddenVisible(bool visible)
{
    const QSignalBlocker block(ui->btn_hidden);
    ui->btn_hidden->setVisible(visible);
}

void ShapeItemWidget::setLockVisible(bool visible)
{
    const QSignalBlocker block(ui->btn_lock);
    ui->btn_lock->setVisible(visible);
}

void ShapeItemWidget::setFontName(const QString& family)
{
    if (family == m_fontName)
        return;
    m_fontName = family;
    styleNameLabel();
}

void ShapeItemWidget::textNameLabel(const QString& text)
{
    QString oneLine = text;
    // Each character is replaced on its own, so a name broken by "\r\n" gets two spaces there.
    oneLine.replace('\r', ' ').replace('\n', ' ');
    const QFontMetrics metrics(ui->label_name->font());
    // The text is cut to the label's width at this moment, so it has to be made again whenever
    // that width changes.
    ui->label_name->setText(metrics.elidedText(oneLine, Qt::ElideRight, ui->label_name->width()));
}

void ShapeItemWidget::resizeEvent(QResizeEvent* event)
{
    CWidget::resizeEvent(event);
    // Starts again from the full name, since the label's own text may already have lost its end
    // and could not grow back.
    textNameLabel(ui->label_name->toolTip());
}

QString ShapeItemWidget::togglePicture(const char* name) const
{
    QString picture = QString::fromLatin1(name);
    // While selected, "lock_select" becomes "lock_select_white.png".
    if (m_bSelected)
        picture += QStringLiteral("_white");
    return ternvale::Theme_ImageFilePath(QStringLiteral("%1.png").arg(picture));
}

void ShapeItemWidget::showToggle(QWidget* button, bool checked, const char* onName, const char* offName)
{
    // The cast holds because both callers pass one of the row's two push buttons.
    auto* push = static_cast<QPushButton*>(button);
    {
        // Keeps setChecked from emitting toggled while the state is only being shown.
        const QSignalBlocker block(push);
        push->setChecked(checked);
    }
    const int size = pictureSize();
    push->setFixedSize(size, size);
    ternvale::setScaledContent(push, togglePicture(checked ? onName : offName));
}

void ShapeItemWidget::updateHidden() { showToggle(ui->btn_hidden, m_bHidden, "visible_off", "visible_on"); }

void ShapeItemWidget::updateLock() { showToggle(ui->btn_lock, m_bLock, "lock_select", "unlock_select"); }

void ShapeItemWidget::styleNameLabel()
{
    ternvale::setStyleClass(this, "selected", m_bSelected);
    QString sheet = QStringLiteral("QLabel {");
    // A family named Arial gives "QLabel {font-family:Arial;}"; without one the empty rule clears
    // an earlier family.
    if (!m_fontName.isEmpty())
        sheet += QStringLiteral("font-family:") + m_fontName + QStringLiteral(";");
    sheet += QStringLiteral("}");
    ui->label_name->setStyleSheet(sheet);
    // The type label gets no new sheet of its own, so it is polished by hand to pick up the style
    // for the changed selection.
    ui->label_type->style()->polish(ui->label_type);
}

void ShapeItemWidget::isSelected(bool sel)
{
    if (sel == m_bSelected)
        return;
    // Set before the calls below, since the name style and both toggle pictures are chosen from
    // it.
    m_bSelected = sel;
    styleNameLabel();
    // The picture's light or dark variant of the same name, whichever file holds the drawing.
    const QFileInfo picture(m_iconUrl);
    const QString suffix = QLatin1Char('.') + picture.suffix();
    // Selecting turns "icons/text.png" into "icons/text_white.png", and deselecting cuts the six
    // characters of "_white" again. The checks on the ending keep the suffix from being added
    // twice or cut from a name without it.
    QString base = picture.path() + QLatin1Char('/') + picture.completeBaseName();
    if (sel && !base.endsWith(QStringLiteral("_white")))
        base += QStringLiteral("_white");
    else if (!sel && base.endsWith(QStringLiteral("_white")))
        base.chop(6);
    // A path without a file extension is passed back unchanged, and setIconUrl then returns at
    // once. Otherwise the resolved path is stored, so iconUrl() names the variant on show and the
    // next switch starts from it.
    setIconUrl(picture.suffix().isEmpty() ? m_iconUrl : ternvale::ThemeDrawingPath(base + suffix));
    // The toggle states are the same as before, but their pictures depend on the selection and
    // must be loaded anew.
    updateHidden();
    updateLock();
}
