// A program outside the SDK's tree: starts the SDK, opens the virtual card, makes a document
// with a text and marks it once. Exit status 0 when the card counted the piece.
#include "qovlink/qovClientMgr.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovDocMgr.h"
#include "shape/textEntity.h"

#include <cstdio>
#include <memory>

namespace {

// Returns 1 so that a caller can report and leave in one statement; code stays 0 where there is
// only a null result to report.
int fail(const char* what, unsigned code = 0)
{
    std::fprintf(stderr, "markText: %s (0x%08x)\n", what, code);
    return 1;
}

// Each step uses what the earlier ones made, so the first failure ends the run. The shared
// pointers are locals, released before main calls destroyAll.
int run()
{
    QovClientMgr::instance();  // SDK start-up
    std::shared_ptr<QovClientProcess> client = QovClientProcess::createClient(nullptr, ExtInfo{});
    if (!client)
        return fail("no client");

    DevPar card;
    card.commType = COMM_VIRTUAL;
    card.protocol = PROTOCOL_V7;
    card.usbIndex = 0;
    if (const SdkError e = QovDevMgr::instance()->init(card, BOARD_TYPE_V7, nullptr))
        return fail("the virtual card did not open", e);
    std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getDev(card);
    if (!dev || !dev->isValid())
        return fail("no device for the virtual card");

    std::shared_ptr<QovDoc> doc = QovDocMgr::instance()->createDoc(L"consumer");
    if (!doc)
        return fail("no document");
    // The cast gives null both for a missing shape and for one of another type, so one check
    // covers both.
    auto text = std::dynamic_pointer_cast<TextEntity>(doc->createShape(kShapeText, "", PointF2d(0, 0)));
    if (!text)
        return fail("no text shape");
    if (const SdkError e = text->setText(L"Ternvale"))
        return fail("the text was refused", e);

    QovMarkCtrlData ctrl;
    // The count is read right after doMark returns, so the marking must not be left running.
    ctrl.bAsyn = false;
    ctrl.markCount = 1;
    if (const SdkError e = client->doMark(dev, ctrl, doc))
        return fail("marking failed", e);
    const MarkStateData counts = dev->getMarkStateData();
    // Both 0 and 2 fail here; a count of 2 is printed as 0x00000002.
    if (counts.totalCount != 1)
        return fail("the card did not count one piece", static_cast<unsigned>(counts.totalCount));
    std::printf("markText: marked \"Ternvale\" once on the virtual card\n");
    return 0;
}

}  // namespace

int main()
{
    const int status = run();
    // Reached after a failure too, because run returns instead of exiting.
    QovClientProcess::destroyAll();
    return status;
}
