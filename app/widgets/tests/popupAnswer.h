// Answers the next popup menu that a widget under test opens modally: a timer, run inside the
// menu's own event loop, picks the entry with the given text as the operator would (highlight,
// Return) or, with an empty text, dismisses the menu with Escape. It keeps the popup's entry
// texts; it stops answering when it goes out of scope.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

class PopupAnswer {
public:
    explicit PopupAnswer(const QString& entryText)
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this, entryText] {
            ++m_looks;
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            m_poll.stop();
            opened = true;
            geometry = menu->geometry();
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                seenEntries << action->text();
                if (!entryText.isEmpty() && action->text() == entryText)
                    chosen = action;
            }
            if (chosen != nullptr) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        m_poll.start();
    }

    // Returns once the answer has looked for a menu again after the call (or has answered
    // one): a menu opened by what was done before the call, at once or by an event or timer it
    // posted that falls due before the answer's next look, has been seen by then (opened).
    bool lookedAgain()
    {
        const int looks = m_looks;
        return QTest::qWaitFor([this, looks] { return m_looks > looks || !m_poll.isActive(); }, 60000);
    }

    QStringList seenEntries;
    bool opened = false;
    QRect geometry;  // where the menu stood, in global coordinates

private:
    QTimer m_poll;
    int m_looks = 0;
};
