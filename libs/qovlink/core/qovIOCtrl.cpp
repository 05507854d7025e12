// The input and output supervision, before its polls do anything.
#include "qovlink/qovIOCtrl.h"

QovIOCtrl* QovIOCtrl::instance() {
    static QovIOCtrl ctrl;
    return &ctrl;
}

void QovIOCtrl::checkIO(const std::shared_ptr<QovDev>&) {}

void QovIOCtrl::markEndProcess(const std::shared_ptr<QovDev>&) {}
