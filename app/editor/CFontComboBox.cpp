// The font combo box and its preview.
#include "CFontComboBox.h"

#include "DocScene.h"
#include "DocView.h"
#include "canvas/TextObject.h"
#include "qovlink/qovDoc.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// Shows a sample of the highlighted font in a small floating view and sizes the box to its current
// text. The constructor builds a document, scene and view that serve the preview alone and stay
// hidden. Each highlighted item then replaces the scene's one text object and shows the view
// beside the box, until hidePopup() hides it again. Item index and m_fontList index must agree for
// the right font to appear.
constexpr int kPreviewWidth = 200;
constexpr int kPreviewHeight = 40;
constexpr int kPreviewMargin = 5;
constexpr float kPreviewCharHeight = 10;

}  // namespace

CFontComboBox::CFontComboBox(QWidget* parent) : CComboBox(parent)
{
    m_pView = new DocView(nullptr, true);
    auto doc = std::make_shared<QovDoc>();
    m_pScene = new DocScene(doc, m_pView, nullptr);
    m_pView->setScene(m_pScene);
    // As a tool-tip window the preview can lie outside the box and the page that holds it.
    m_pView->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pView->setContentsMargins(2, 2, 2, 2);
    m_pView->setViewElementVisible(View_Rulers, false);
    m_pView->setViewElementVisible(View_MainGrid, false);
    m_pView->setViewElementVisible(View_SubGrid, false);
    m_pView->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_pScene->setAxisOriginalVisible(false);
    m_pView->hide();
    m_pView->setStyleSheet("QWidget{ border: 1px solid #000000;}");
    m_pView->delLineWidget();
    connect(this, QOverload<int>::of(&QComboBox::highlighted), this, &CFontComboBox::slot_selectedItemChanged);
    // sizeHint() depends on the current text, so the layout has to ask again when the item
    // changes.
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { updateGeometry(); });
}

CFontComboBox::~CFontComboBox()
{
    // The view goes first, so it never refers to a deleted scene.
    delete m_pView;
    delete m_pScene;
}

QSize CFontComboBox::sizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    // The text line counts as at least 14 pixels: a font 11 high gives 16, one 20 high gives 22.
    QSize text(metrics.horizontalAdvance(currentText()), qMax(metrics.height(), 14) + 2);
    if (!itemIcon(currentIndex()).isNull())
        text.rwidth() += iconSize().width() + 4;
    // The style adds the frame and the arrow around the content size.
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
}

// The same as the hint, so a layout does not squeeze the box below the name it shows.
QSize CFontComboBox::minimumSizeHint() const { return sizeHint(); }

void CFontComboBox::showPopup()
{
    QAbstractItemView* list = view();
    // Every name whole in the open list, beside its scroll bar.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          list->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}

void CFontComboBox::hidePopup()
{
    m_pView->hide();
    QComboBox::hidePopup();
}

void CFontComboBox::slot_selectedItemChanged(int index)
{
    // The preview's objects live in the scene only: its document is no work of the operator's,
    // so neither the editing right nor an undo history applies to it.
    m_pScene->Scene::removeObj(m_pScene->objList());
    // The old sample is already gone, so an index without a font leaves the preview scene empty.
    if (index < 0 || size_t(index) >= m_fontList.size())
        return;
    auto object = QSharedPointer<TextObject>::create();
    DS_Text record;
    record.textParam.charHeight = kPreviewCharHeight;
    record.textParam.font = m_fontList[size_t(index)];
    record.text = m_previewText.toStdWString();
    TextObject::setProp(std::dynamic_pointer_cast<TextEntity>(object->sdk_shape()), record, nullptr);
    object->forceRedraw(true);
    m_pScene->Scene::addObject(object, false);
    m_pView->zoomRect(object->range(), kPreviewMargin);
    // Ten pixels right of the box, level with its top: a box 150 wide at screen x 400 puts the
    // preview at 560.
    m_pView->move(mapToGlobal(QPoint(10, 0)) + QPoint(width(), 0));
    m_pView->show();
}
