// The optional factory of one card's objects: the device wiring asks it first for the
// transport, the executor and the controller, and makes its own choice for each it leaves
// out (null). What it returns belongs to the caller from then on.
#pragma once

#include "executor/devInfo.h"
#include "transfer/devPar.h"

#include <memory>

class Executor;
class MarkControl;
class Transfer;

class MarkCreatorMgr {
public:
    virtual ~MarkCreatorMgr() = default;
    virtual std::unique_ptr<MarkControl> createCtrl(const DevPar& devPar, BOARD_TYPE boardType) = 0;
    virtual std::unique_ptr<Executor> createExecutor(const DevPar& devPar, BOARD_TYPE boardType) = 0;
    virtual std::unique_ptr<Transfer> createTransfer(const DevPar& devPar, BOARD_TYPE boardType) = 0;
};
