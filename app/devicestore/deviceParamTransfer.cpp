/*
 * Packs both parameter sets into one compressed JSON document in the current controller's user
 * data, and reads it back. Saving builds, compresses and measures the document before it touches
 * the device; loading checks the size, the stream, the JSON and the values before it hands the
 * sets to QovParamMgr. A marker file records that the application's parameters are not on the
 * controller: each failed exit of a save sets it, and a completed save or load clears it.
 */
#include "deviceParamTransfer.h"

#include "paramDocument.h"

#include "executor/executor.h"
#include "mark/markControl.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <vector>

using namespace device_store;

namespace {

// The current controller's executor, with the device and controller it belongs to held for as
// long as the transfer runs: a card taken out of the registry meanwhile (unplugged, the
// registry reset) stays in memory until the transfer is over, which then fails as over a lost
// link instead of reading through freed memory.
struct HeldExecutor {
    // Each step is taken only if the one before gave something, so a null executor also covers a
    // missing device or controller, and callers need to test only that.
    HeldExecutor() : device(QovDevMgr::instance()->getCurrentDev())
    {
        if (device)
            control = device->getMarkCtrl();
        if (control)
            executor = control->getExecutor();
    }
    // Members are destroyed in reverse order, so the controller is released before its device.
    std::shared_ptr<QovDev> device;
    std::shared_ptr<MarkControl> control;
    Executor* executor = nullptr;
};

QString pendingMarkPath()
{
    return QString::fromStdString(QovDirMgr::configPath().join("qovparam.unsynced").getPathA());
}

}  // namespace

namespace device_store {

bool hasParamsNotOnDevice() { return QFile::exists(pendingMarkPath()); }

void setParamsNotOnDevice(bool pending)
{
    if (!pending) {
        QFile::remove(pendingMarkPath());
        return;
    }
    QFile mark(pendingMarkPath());
    // Opening for writing creates the file, and its existence is the whole mark, so one that is
    // already there is left as it is.
    if (!mark.exists() && !mark.open(QIODevice::WriteOnly))
        qWarning() << "the mark of parameters not on a controller was not written:" << mark.errorString();
}

}  // namespace device_store

QByteArray compressData(const QByteArray& data) { return qCompress(data, 5); }

QByteArray decompressData(const QByteArray& data)
{
    if (data.size() < 4)
        return QByteArray();
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // qCompress puts the text's length ahead of the stream in four bytes, high byte first: 00 00
    // 04 00 declares 1024 bytes.
    const quint32 declared = quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3];
    // qUncompress allocates what the header declares before it looks at the stream.
    if (declared == 0 || declared > quint32(kMaxDocumentTextBytes))
        return QByteArray();
    QByteArray text = qUncompress(data);
    // qUncompress gives an empty array for a damaged stream; that fails here too, since declared
    // is not 0.
    if (text.size() != int(declared))
        return QByteArray();
    return text;
}

bool SaveParamToDevice()
{
    QovParamMgr* params = QovParamMgr::instance();
    const QByteArray text =
        QJsonDocument(buildParamDocument(params->getQovParam(0), params->getQovParam(1))).toJson(QJsonDocument::Compact);
    const QByteArray stored = compressData(text);
    qDebug() << "compress data size::" << text.size() << " compress size:" << stored.size();
    if (stored.size() > kMaxStoredDocumentBytes) {
        qWarning() << "SaveParamToDevice error: the document takes" << stored.size() << "bytes, the limit is"
                   << kMaxStoredDocumentBytes;
        setParamsNotOnDevice(true);
        return false;
    }
    const HeldExecutor held;
    Executor* executor = held.executor;
    if (executor == nullptr) {
        setParamsNotOnDevice(true);
        return false;
    }
    if (!executor->writeUserData(reinterpret_cast<const uint8_t*>(stored.constData()), uint32_t(stored.size()))) {
        qDebug() << "SaveParamToDevice error";
        setParamsNotOnDevice(true);
        return false;
    }
    qDebug() << "SaveParamToDevice ok";
    setParamsNotOnDevice(false);
    return true;
}

bool LoadParamFromDevice()
{
    const HeldExecutor held;
    Executor* executor = held.executor;
    if (executor == nullptr)
        return false;
    uint32_t size = 0;
    // The size comes from the device, so it is bounded before a buffer of that size is allocated.
    if (!executor->getUserDataSize(size) || size == 0 || size > uint32_t(kMaxStoredDocumentBytes))
        return false;
    std::vector<uint8_t> buffer(size, 0);
    if (!executor->readUserData(buffer.data(), size))
        return false;
    const QByteArray text = decompressData(QByteArray(reinterpret_cast<const char*>(buffer.data()), int(size)));
    qDebug() << "decompress data size::" << size << " decompress size:" << text.size();
    const QJsonDocument json = QJsonDocument::fromJson(text);
    // Text that failed to unpack is empty and parses to a null document, so this test catches that
    // case as well.
    if (!json.isObject())
        return false;

    QovParamMgr* params = QovParamMgr::instance();
    // The document is applied to copies, so the manager's sets stay as they are until the values
    // have passed paramDocumentProblem.
    QovParam set0 = params->getQovParam(0);
    QovParam set1 = params->getQovParam(1);
    applyParamDocument(json.object(), set0, set1);
    const QString problem = paramDocumentProblem(set0, set1);
    if (!problem.isEmpty()) {
        qWarning() << "LoadParamFromDevice: the controller's parameters were not taken:" << problem;
        return false;
    }
    // Both sets are handed over before either result is looked at, so a failure with one does not
    // hold back the other.
    const SdkError blue = params->setQovParam(set1, 1);
    const SdkError red = params->setQovParam(set0, 0);
    if (blue != 0 || red != 0) {
        qWarning() << "LoadParamFromDevice: a parameter file was not written:" << blue << red;
        return false;
    }
    setParamsNotOnDevice(false);
    return true;
}
