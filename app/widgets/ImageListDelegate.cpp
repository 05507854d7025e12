// Renaming editor of the thumbnail list.
#include "ImageListDelegate.h"

#include "ImageListModel.h"

#include <QLineEdit>

namespace {
// The editor strip at the bottom of a cell.
constexpr int kEditorHeight = 20;
constexpr int kEditorInset = 3;
}  // namespace

void ImageListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    // The base class draws what the model returns by role, so the name vanishes from the cell when
    // data() gives a null value for the display role.
    QStyledItemDelegate::paint(painter, option, index);
}

QSize ImageListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    return QStyledItemDelegate::sizeHint(option, index);
}

QWidget* ImageListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const
{
    const auto* model = qobject_cast<const ImageListModel*>(index.model());
    // The model marks each valid row editable, so this test is what keeps renaming off while names
    // are hidden: with a null editor the edit does not start. The cast looks at the index's direct
    // model, so an index of a proxy model gets no editor either.
    if (!index.isValid() || model == nullptr || !(model->displayFlags() & ImageListView::ShowName))
        return nullptr;
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    editor->setContentsMargins(0, 0, 0, 0);
    editor->setTextMargins(0, 0, 0, 0);
    return editor;
}

void ImageListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The edit role gives the bare name; the display role would put the path into the line when
    // the name is empty.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::EditRole).toString());
}

void ImageListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
}

void ImageListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const
{
    const QRect cell = option.rect;
    // A QRect built from two corners includes both. A cell from (0, 0) to (111, 103) gives the
    // corners (3, 83) and (108, 102), a strip 106 wide and exactly 20 high.
    editor->setGeometry(QRect(QPoint(cell.left() + kEditorInset, cell.bottom() - kEditorHeight),
                              QPoint(cell.right() - kEditorInset, cell.bottom() - 1)));
}

QString ImageListDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    return QStyledItemDelegate::displayText(value, locale);
}
