// The font combo box: the preview of a highlighted font beside the box, an index beyond the
// font list that clears the preview without moving or hiding it, a preview that never asks for
// the editing right nor grows an undo history, and the picker's look in both languages.
#include "editor/CFontComboBox.h"
#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "editorTestSupport.h"
#include "foundation/UserPermission.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "shape/fontMgr.h"
#include "widgets/CMessageBox.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The box filled as the text page fills it: the index as value, the display name as text.
void fill(CFontComboBox& box, size_t count)
{
    auto fonts = FontMgr::instance()->installedFontList();
    fonts.resize(std::min(count, fonts.size()));
    box.clear();
    for (size_t i = 0; i < fonts.size(); ++i)
        box.insert(int(i), QString::fromStdString(fonts[i]->displayName()));
    box.m_fontList = fonts;
}

}  // namespace

class FontComboBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { editor_test::connectDocumentNotices(); }

    void theHighlightedFontShowsBesideTheBox()
    {
        CFontComboBox box;
        fill(box, 3);
        QVERIFY(box.count() >= 1);
        box.m_previewText = "AaBb";
        box.resize(180, 28);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        DocView* view = box.previewView();
        QVERIFY(!view->isVisible());
        QCOMPARE(view->size(), QSize(200, 40));
        QVERIFY(view->windowFlags() & Qt::ToolTip);

        emit box.highlighted(0);
        QVERIFY(view->isVisible());
        QCOMPARE(view->pos(), box.mapToGlobal(QPoint(10, 0)) + QPoint(box.width(), 0));
        QCOMPARE(box.previewScene()->objList().size(), size_t(1));
        auto text = box.previewScene()->objList().front()->sdk_shape();
        QVERIFY(text);
        QCOMPARE(int(text->type), int(kShapeText));
        // The text fills the view: its extent maps inside the view with the margin.
        const QRectF extent = box.previewScene()->objList().front()->range();
        QVERIFY(!extent.isEmpty());
        const QRect onView = view->mapFromScene(extent).boundingRect();
        QVERIFY2(onView.left() >= 3 && onView.right() <= 197 && (onView.width() >= 180 || onView.height() >= 25),
                 qPrintable(QString("%1,%2 %3x%4").arg(onView.x()).arg(onView.y()).arg(onView.width()).arg(onView.height())));

        // Another font replaces the preview's object; the preview's document stays empty.
        if (box.count() > 1) {
            emit box.highlighted(1);
            QCOMPARE(box.previewScene()->objList().size(), size_t(1));
            QVERIFY(box.previewScene()->objList().front()->sdk_shape() != text);
        }
        QVERIFY(box.previewScene()->m_doc->getShapeList().empty());
        QCOMPARE(box.previewScene()->m_doc->actionMgr().undoListSize(), size_t(0));

        // Beyond the list: the preview empties but stays where it is.
        const QPoint where = view->pos();
        emit box.highlighted(box.count() + 5);
        QVERIFY(box.previewScene()->objList().empty());
        QVERIFY(view->isVisible());
        QCOMPARE(view->pos(), where);

        // Closing the list hides the preview.
        box.hidePopup();
        QVERIFY(!view->isVisible());
    }

    void aPreviewNeedsNoEditingRight()
    {
        std::vector<PermissionItemSetting> rights = defaultPermissionList();
        findItemFromList(rights, PermissionFileEdit)->hasPermision = false;
        const QString user = CUiPropertyObj::getCurrentUser();
        QCOMPARE(CUiPropertyObj::setUserPermission(user, rights), 0);
        int told = 0;
        CMessageBox::setAnswerFunction([&told](const QString&, const QString&, int) {
            ++told;
            return 8;
        });
        CFontComboBox box;
        fill(box, 2);
        box.m_previewText = "Aa";
        emit box.highlighted(0);
        emit box.highlighted(box.count() - 1);
        CMessageBox::setAnswerFunction({});
        QCOMPARE(CUiPropertyObj::setUserPermission(user, defaultPermissionList()), 0);
        QCOMPARE(told, 0);
        QCOMPARE(box.previewScene()->objList().size(), size_t(1));
    }

    // The box asks for the room of the name it shows, not of the longest in its list; the open
    // list shows every name whole.
    void theBoxAsksForTheRoomOfTheNameItShows()
    {
        CFontComboBox box;
        const QString shortName = QStringLiteral("Sans");
        const QString longName = QStringLiteral("A family of fonts with a name much longer than most");
        box.insert(0, shortName);
        box.insert(1, longName);
        const int longAdvance = box.fontMetrics().horizontalAdvance(longName);
        box.setCurrentIndex(0);
        QVERIFY2(box.minimumSizeHint().width() < longAdvance, qPrintable(QString::number(box.minimumSizeHint().width())));
        QVERIFY(box.minimumSizeHint().width() >= box.fontMetrics().horizontalAdvance(shortName));
        box.setCurrentIndex(1);
        QVERIFY(box.minimumSizeHint().width() >= longAdvance);
        box.setCurrentIndex(0);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.showPopup();
        QTRY_VERIFY(box.view()->isVisible());
        QVERIFY2(box.view()->viewport()->width() >= longAdvance, qPrintable(QString::number(box.view()->viewport()->width())));
        box.hidePopup();
    }

    void screenshotInBothLanguages()
    {
        const QStringList wrong = AppScreens::saveInBothLanguages("fontPicker", [] {
            auto page = std::make_unique<QWidget>();
            page->setObjectName("fontPicker");
            auto* layout = new QVBoxLayout(page.get());
            auto* box = new CFontComboBox(page.get());
            fill(*box, 8);
            box->setCurrentIndex(std::min(2, box->count() - 1));
            box->m_previewText = CUiPropertyObj::getCurrentLanguage() == "tr_chs" ? QString::fromUtf8("字体预览 Aa")
                                                                                    : QString("Font preview Aa");
            layout->addWidget(box);
            // The preview is a window of its own beside the open list; it is shown here as the
            // operator sees it while highlighting the current font.
            box->slot_selectedItemChanged(box->currentIndex());
            auto* preview = new QLabel(page.get());
            preview->setObjectName("previewPicture");
            preview->setPixmap(box->previewView()->grab());
            layout->addWidget(preview);
            box->previewView()->hide();
            page->resize(260, 110);
            return page;
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }
};

APP_TEST_MAIN(FontComboBoxTest)
#include "fontComboBoxTest.moc"
