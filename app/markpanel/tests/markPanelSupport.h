// The marking tests' world: a private parameter store, the application's SDK client and event
// sink, and the card on the board simulator (simulatedCard.h).
#pragma once

#include "editor/tests/editorTestSupport.h"
#include "foundation/CApp.h"
#include "foundation/tests/simulatedCard.h"

#include "qovlink/qovClientMgr.h"
#include "qovlink/qovDevMgr.h"

#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <thread>
#include <tuple>
#include <vector>

namespace markpanel_test {

// The application's client: the one the document notices made, as the start-up makes it.
inline void connectClient()
{
    editor_test::connectDocumentNotices();
    if (!CApp::instance()->m_client)
        CApp::instance()->m_client = QovClientMgr::instance()->getClientList().front();
}

using app_test::CardLine;
using app_test::SimulatedCard;

// Rejects a modal dialog still open after a long time, so a job that never ends fails the
// test instead of hanging it.
class ModalWatchdog {
public:
    ModalWatchdog()
    {
        m_timer.setInterval(30000);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                fired = true;
                dialog->reject();
            }
        });
        m_timer.start();
    }
    bool fired = false;

private:
    QTimer m_timer;
};

}  // namespace markpanel_test
