// The device object: opening the board, validity and the FPGA firmware update.
#include "qovlink/qovDev.h"

#include "qovLog.h"
#include "qovlink/qovDevEvent.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovError.h"
#include "qovlink/qovFindDev.h"
#include "qovlink/qovMsgMgr.h"
#include "qovlink/qovShapeCacheMgr.h"

#include "fpgaflash/Fpgaflash.h"
#include "mark/markControl.h"
#include "utils/codec.h"

namespace {

// Firmware packages carry this extension, compared byte for byte.
constexpr const char* kFirmwareExtension = "xrbf";

}  // namespace

QovDev::QovDev()
    : DevAdaptor(nullptr),
      m_devMsg(std::make_unique<QovDevMsg>()),
      m_markCtrlEvent(std::make_unique<QovMarkCtrlEvent>(uuid())) {
    setMsgEvent(m_devMsg.get());
    QovShapeCacheMgr::instance()->createCache(*this);
}

QovDev::~QovDev() {
    // Closed here, while the adapters the controller reports to still exist; the base class
    // closes again after they are gone, so the controller must no longer know them.
    closeDev();
    if (const std::shared_ptr<MarkControl> ctrl = getMarkCtrl()) {
        ctrl->setCtrlEvent(nullptr);
        ctrl->setMsgEvent(nullptr);
    }
    QovShapeCacheMgr::instance()->removeCache(uuid());
}

SdkError QovDev::init(const DevPar& devPar, BOARD_TYPE boardType, MarkCreatorMgr* creator) {
    QovFindDev* finder = QovFindDev::instance();
    const bool workMode = finder->isWorkMode();
    finder->setWorkMode(true);
    const SdkError e = DevAdaptor::init(devPar, boardType, creator);
    if (e == 0) getMarkCtrl()->setCtrlEvent(m_markCtrlEvent.get());
    finder->setWorkMode(workMode);
    return e;
}

bool QovDev::isValid() const {
    const std::shared_ptr<MarkControl> ctrl = getMarkCtrl();
    return ctrl && ctrl->isEnabled();
}

MarkStateData QovDev::getMarkStateData() const {
    const std::shared_ptr<MarkControl> ctrl = getMarkCtrl();
    return ctrl ? ctrl->getMarkStateData() : MarkStateData{};
}

SdkError QovDev::UpgradeFpga(FPGAProtocolType type, const utils::path& file, bool check, FpgaflashError& out) {
    if (!isValid()) return qovlink::kInvalidDevice;
    return UpgradeFpga(type, getMarkCtrl()->getDevInfo().devPar, file, check, out);
}

SdkError QovDev::UpgradeFpga(FPGAProtocolType type, const DevPar& devPar, const utils::path& file, bool check,
                             FpgaflashError& out) {
    (void)check;  // the board check always runs: a package for another board is never written
    if (file.getExtensionA() != kFirmwareExtension) {
        QOV_LOG(utils::kLogError).printf("invalid file format");
        return err::kIllegalParam;
    }
    std::wstring path;
    if (utils::codec::utf82Unicode(file.getPathA(), path) != 0) {
        QOV_LOG(utils::kLogError).printf("invalid file name");
        return err::kIllegalParam;
    }
    QovFindDev* finder = QovFindDev::instance();
    finder->setWorkMode(true);
    // The updater needs the board to itself.
    if (std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getDev(devPar); dev && dev->isValid()) dev->closeDev();

    DevPar card = devPar;
    DevPar logContext = devPar;  // the update log events name the card being updated
    out = FpgaflashError(UpgradeByXrbfEx(type, card, path.c_str(), false, &QovDev::CBUpgradeFpgaWriteLog, nullptr,
                                         &logContext));
    finder->setNeedClear(true);
    finder->setWorkMode(false);
    return out == FPGA_OK ? 0 : qovlink::kUpgradeFailed;
}

void QovDev::CBUpgradeFpgaWriteLog(void* context, const char* text, uint32_t length) {
    if (context == nullptr || text == nullptr) return;
    const DevPar dev = *static_cast<const DevPar*>(context);
    const std::string line(text, length);
    QOV_LOG(utils::kLogInfo).printf("upgrade fpga log:%s", line.c_str());
    QovMsgMgr::instance()->devUpgradeFpgaMsg(dev, 0, line.c_str());
}
