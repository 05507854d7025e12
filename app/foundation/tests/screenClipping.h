// The checks that go with the screenshots: no label, button, list choice, header or field text
// wider than the room its widget gives it, no button left blank, no button picture that does not
// load and no dialog without a title. Header-only, for the test programs of the application's
// folders; saveInBothLanguages (screenLanguages.h) runs them on every window it renders.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QItemDelegate>
#include <QListView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

namespace AppScreens {

namespace detail {

inline int textWidth(const QFontMetrics& metrics, QString text)
{
    text.remove(QLatin1Char('&'));
    int need = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        need = qMax(need, metrics.horizontalAdvance(line));
    return need;
}

inline QString where(const QWidget* w, const QString& text, int need, int room)
{
    return QStringLiteral("%1 '%2': %3 (%4 px for %5 px)")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName(), text)
        .arg(need)
        .arg(room);
}

// Room for the text of a check box or radio button: its width less the indicator and the gap.
inline int indicatorButtonRoom(const QAbstractButton* button)
{
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect contents =
        button->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                        &option, button);
    return contents.width() - (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
}

// Whether `w` lies wholly outside the viewport of a scroll area around it (below `root`): it is
// scrolled out of sight, not cut, and the user scrolls to it.
inline bool scrolledOutOfSight(QWidget* w, QWidget* root)
{
    for (QWidget* p = w->parentWidget(); p != nullptr && p != root; p = p->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
        if (area == nullptr || area->viewport() != p)
            continue;
        const QRect shown(w->mapTo(p, QPoint(0, 0)), w->size());
        if (!shown.intersects(p->rect()))
            return true;
    }
    return false;
}

// Whether the style draws the button's text in a colour that does not show (a lamp whose
// caption is only its name and tip).
inline bool textNotDrawn(const QAbstractButton* button)
{
    return button->palette().color(QPalette::ButtonText).alpha() == 0;
}

// Room the button's picture takes from its text: a tool button that shows its text under the
// picture gives the text its whole width.
inline int pictureRoom(const QAbstractButton* button)
{
    if (button->icon().isNull())
        return 0;
    if (auto* tool = qobject_cast<const QToolButton*>(button)) {
        Qt::ToolButtonStyle style = tool->toolButtonStyle();
        if (style == Qt::ToolButtonFollowStyle)
            style = Qt::ToolButtonStyle(tool->style()->styleHint(QStyle::SH_ToolButtonStyle, nullptr, tool));
        if (style == Qt::ToolButtonTextUnderIcon || style == Qt::ToolButtonTextOnly)
            return 0;
    }
    return button->iconSize().width();
}

// How many pixels of `w` its parents up to `root` cut off at the right: a widget wider than the
// window or the panel it sits in loses its right part.
inline int cutAtTheRight(QWidget* w, QWidget* root)
{
    const QPoint origin = w->mapTo(root, QPoint(0, 0));
    const int right = origin.x() + w->width();
    int shownRight = right;
    for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
        const int edge = p->mapTo(root, QPoint(0, 0)).x() + p->width();
        shownRight = qMin(shownRight, edge);
        if (p == root)
            break;
    }
    return qMax(0, right - shownRight);
}

// The shown rows of an item view (list, tree, table) whose text is wider than the room the view
// gives it: the cell less its picture, check box and the text's margins, and less what the
// viewport's edge cuts off when the view cannot scroll sideways. Cells drawn by a delegate of
// the view's own, cells holding a widget and word-wrapped cells with room for two lines are
// left out.
inline void clippedRows(QAbstractItemView* view, QStringList& found)
{
    QAbstractItemModel* model = view->model();
    if (model == nullptr)
        return;
    const QRect viewport = view->viewport()->rect();
    const bool scrollsSideways = view->horizontalScrollBar()->maximum() > 0;
    const int textMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    bool wraps = false;
    if (auto* tree = qobject_cast<QTreeView*>(view))
        wraps = tree->wordWrap();
    else if (view->property("wordWrap").isValid())
        wraps = view->property("wordWrap").toBool();

    auto check = [&](const QModelIndex& index) {
        const QRect cell = view->visualRect(index);
        if (cell.isEmpty() || !cell.intersects(viewport) || view->indexWidget(index) != nullptr)
            return;
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty())
            return;
        const QString delegate = QLatin1String(view->itemDelegate(index)->metaObject()->className());
        if (delegate != QLatin1String("QStyledItemDelegate") && delegate != QLatin1String("QItemDelegate"))
            return;
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = cell;
        option.text = text;
        option.features = QStyleOptionViewItem::HasDisplay;
        const QVariant font = index.data(Qt::FontRole);
        if (font.canConvert<QFont>())
            option.font = qvariant_cast<QFont>(font);
        option.fontMetrics = QFontMetrics(option.font);
        const QVariant picture = index.data(Qt::DecorationRole);
        if (picture.isValid() && !picture.isNull()) {
            option.features |= QStyleOptionViewItem::HasDecoration;
            option.decorationSize = view->iconSize().isValid()
                                        ? view->iconSize()
                                        : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view),
                                                view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view));
            // An icon view shows the text under the picture.
            auto* list = qobject_cast<QListView*>(view);
            option.decorationPosition = list != nullptr && list->viewMode() == QListView::IconMode
                                            ? QStyleOptionViewItem::Top
                                            : QStyleOptionViewItem::Left;
        }
        if (index.data(Qt::CheckStateRole).isValid())
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
        if (wraps && cell.height() >= 2 * option.fontMetrics.lineSpacing())
            return;
        QRect textRect = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        if (!scrollsSideways)
            textRect = textRect.intersected(viewport);
        const int room = textRect.width() - 2 * textMargin;
        const int need = textWidth(option.fontMetrics, text);
        if (need > room)
            found << QStringLiteral("%1 '%2' row %3, column %4: %5 (%6 px for %7 px)")
                         .arg(QLatin1String(view->metaObject()->className()), view->objectName())
                         .arg(index.row())
                         .arg(index.column())
                         .arg(text)
                         .arg(need)
                         .arg(room);
    };

    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        // The rows a tree shows, in order, the children of its expanded rows included.
        for (QModelIndex row = tree->indexAt(QPoint(1, 1)); row.isValid(); row = tree->indexBelow(row)) {
            if (tree->visualRect(row).top() > viewport.bottom())
                break;
            for (int column = 0; column < model->columnCount(row.parent()); ++column)
                if (!tree->isColumnHidden(column))
                    check(row.sibling(row.row(), column));
        }
        return;
    }
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row)
        for (int column = 0; column < model->columnCount(root); ++column)
            check(model->index(row, column, root));
}

}  // namespace detail

// Texts of shown labels, buttons, list choices, table headers, fields and the shown rows of lists,
// trees and tables that are wider than the room their widget gives them (cut at its edge, elided,
// or cut off with the widget's right part by a narrower panel or window around it), each with
// where it was found.
// Word-wrapped and rich-text labels lay their text out over several lines and are left out.
inline QStringList clippedTexts(QWidget* root)
{
    QStringList found;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (w != root && (!w->isVisibleTo(root) || detail::scrolledOutOfSight(w, root)))
            continue;
        QString text;
        int room = 0;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->wordWrap() || Qt::mightBeRichText(label->text()))
                continue;
            text = label->text();
            room = label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* button = static_cast<QAbstractButton*>(w);
            text = button->text();
            room = detail::indicatorButtonRoom(button);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // A tool button that shows only its picture does not show its text.
            auto* tool = qobject_cast<QToolButton*>(button);
            if (tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            if (detail::textNotDrawn(button))
                continue;
            text = button->text();
            room = button->contentsRect().width() - detail::pictureRoom(button);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (combo->isEditable() || combo->currentIndex() < 0)
                continue;
            // The toolkit's file dialog shows the whole path of the folder it looks in: its length
            // is the user's folder tree (a test's temporary folder name), not a label of ours.
            if (combo->objectName() == QLatin1String("lookInCombo"))
                continue;
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = false;
            option.frame = combo->hasFrame();
            option.currentText = combo->currentText();
            option.currentIcon = combo->itemIcon(combo->currentIndex());
            option.iconSize = combo->iconSize();
            text = combo->currentText();
            room = combo->style()
                       ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                       .width();
            if (!option.currentIcon.isNull())
                room -= combo->iconSize().width() + 4;
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // Values the program shows (number fields, read-only fields); typed texts scroll.
            const bool shownValue = edit->property("Edit").toString() == QLatin1String("Number") || edit->isReadOnly();
            if (edit->echoMode() != QLineEdit::Normal || !shownValue)
                continue;
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
            const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                                       .marginsRemoved(edit->textMargins());
            text = edit->text();
            room = contents.width() - 4;  // the field keeps two pixels on either side of its text
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            if (!header->model())
                continue;
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i) || header->sectionSize(i) <= 0)
                    continue;
                const QString section = header->model()->headerData(i, header->orientation()).toString();
                const int need = detail::textWidth(header->fontMetrics(), section);
                const int sectionRoom = header->sectionSize(i) - 2 * margin;
                if (!section.trimmed().isEmpty() && need > sectionRoom)
                    found << detail::where(header, section, need, sectionRoom);
            }
            continue;
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            detail::clippedRows(view, found);
            continue;
        } else {
            continue;
        }
        const int need = detail::textWidth(w->fontMetrics(), text);
        room -= detail::cutAtTheRight(w, root);
        if (!text.trimmed().isEmpty() && need > room)
            found << detail::where(w, text, need, room);
    }
    return found;
}

// Shown push and tool buttons that show nothing (no text and no picture), tool buttons laid out
// for a picture and text whose picture is missing (its file did not load), pictures that give no
// pixels, and dialogs with a title bar but no title.
inline QStringList blankButtonsAndTitles(QWidget* root)
{
    QStringList found;
    // A frameless window has no title bar to show a title in.
    if (qobject_cast<QDialog*>(root) && !root->windowFlags().testFlag(Qt::FramelessWindowHint) &&
        root->windowTitle().trimmed().isEmpty())
        found << QStringLiteral("%1 '%2': no window title").arg(root->metaObject()->className(), root->objectName());
    const QList<QAbstractButton*> buttons = root->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (!button->isVisibleTo(root) || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            continue;
        if (button->inherits("QTableCornerButton"))
            continue;
        const QString name = QStringLiteral("%1 '%2'").arg(button->metaObject()->className(), button->objectName());
        const QIcon icon = button->icon();
        // A picture given by a style sheet (the button's or a window's around it) is drawn by
        // the style, and a button may show its picture and caption in labels inside it.
        bool styled = false;
        for (QWidget* w = button; w != nullptr && !styled; w = w->parentWidget())
            styled = w->styleSheet().contains(QLatin1String("image"));
        bool drawsInside = false;
        for (QWidget* inside : button->findChildren<QWidget*>())
            drawsInside = drawsInside || inside->isVisibleTo(button);
        if (styled || drawsInside)
            continue;
        auto* tool = qobject_cast<QToolButton*>(button);
        const bool laidOutForPicture = tool && (tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon ||
                                                tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon);
        if (!icon.isNull() && icon.pixmap(button->iconSize()).isNull())
            found << name + QStringLiteral(": its picture gives no pixels");
        else if (icon.isNull() && button->text().trimmed().isEmpty())
            found << name + QStringLiteral(": shows neither text nor picture");
        else if (icon.isNull() && laidOutForPicture)
            found << name + QStringLiteral(": its picture is missing");
    }
    return found;
}

// Windows whose cut texts, blank buttons or missing pictures are known and not mended yet: their
// screenshot tests report them as warnings instead of failing. Each entry names what is left.
inline bool layoutFaultsAreKnown(const QString& window)
{
    static const QStringList known = {};
    // An entry "Name" stands for every screenshot "Name_..." of that window as well.
    return known.contains(window) || known.contains(window.section(QLatin1Char('_'), 0, 0));
}

}  // namespace AppScreens
