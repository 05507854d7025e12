// The controller-memory parameter document: every key is read into the field it was written
// from, the reading rules for missing and mistyped values, what the document never touches,
// the refusal of values no controller can have, and the transfer through a simulated card's
// user-data memory, where anything short of a whole valid document leaves both sets and their
// files as they were.
#include "devicestore/deviceParamTransfer.h"
#include "devicestore/paramDocument.h"
#include "foundation/tests/simulatedCard.h"

#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace device_store;
using app_test::SimulatedCard;

namespace {

// Every leaf of the document given a value of its own: numbers 1, 2, 3 ... (pin states kept
// within a signed byte), booleans flipped.
QJsonValue mutated(const QJsonValue& value, int& next, const QString& key = QString())
{
    if (value.isBool())
        return !value.toBool();
    if (value.isDouble())
        return double(next++);
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& entry : value.toArray())
            out.append(key == "pinState" ? double(next++ % 100) : mutated(entry, next));
        return out;
    }
    QJsonObject out;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        out.insert(it.key(), mutated(it.value(), next, it.key()));
    return out;
}

QovTolmParam& defaultRecord(QovParam& set) { return set.tolmPars.getParam(QovTolmParamArray::kDefaultName); }
QovTolmParam defaultRecord(QovParam&& set) { return set.tolmPars.getParam(QovTolmParamArray::kDefaultName); }

QByteArray fileBytes(const char* name)
{
    QFile file(QString::fromStdString(QovDirMgr::configPath().join(name).getPathA()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray stored(const QJsonObject& document)
{
    return compressData(QJsonDocument(document).toJson(QJsonDocument::Compact));
}

}  // namespace

class DeviceParamStoreTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    std::unique_ptr<SimulatedCard> m_card;  // one card for the rows of a table

    SimulatedCard& sharedCard()
    {
        if (!m_card)
            m_card = std::make_unique<SimulatedCard>();
        return *m_card;
    }

    static QJsonObject defaultsDocument() { return buildParamDocument(QovParam(), QovParam()); }

    // A document that applies cleanly to default sets.
    static QJsonObject validDocument()
    {
        QovParam set0, set1;
        defaultRecord(set0).galvoParam.galvoSize = 150.0;
        defaultRecord(set1).laserParam.laserType = kLaserMopa;
        return buildParamDocument(set0, set1);
    }

private slots:
    void initTestCase() { QovDirMgr::setUserPath(m_home.path().toStdString()); }

    // Writer and reader agree key by key: a document with its own value in every leaf comes
    // back whole after going through the sets.
    void everyCarriedKeyRoundTrips()
    {
        int next = 1;
        const QJsonObject document = mutated(defaultsDocument(), next).toObject();
        QVERIFY(next > 300);
        QovParam set0, set1;
        applyParamDocument(document, set0, set1);
        QCOMPARE(buildParamDocument(set0, set1), document);
    }

    void readingRules()
    {
        QovParam set0, set1;
        QovParam before0 = set0, before1 = set1;
        defaultRecord(set0).ioParam.markEndGpo.bLevel = true;
        defaultRecord(set0).laserParam.qcwPar.pwm2Enable = true;
        defaultRecord(set0).laserParam.qcwPar.daPowerMap[3] = 33.f;
        set1.extMarkerPar.axisZParExt.mvMode = 7;
        defaultRecord(set1).tolmExtParam.markCtrlPara.galvMaxSpeed = 1234;

        QJsonObject document = defaultsDocument();
        document.remove("Io");
        document.remove("ExIo");
        QJsonObject laser = document.value("r_Laser").toObject();
        laser.remove("qcwPar");
        QJsonObject co2 = laser.value("co2Par").toObject();
        co2.insert("powerMap", QJsonArray{1, 2, 3, 4, 5});
        co2.insert("daPowerMap", QJsonArray{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        co2.insert("pwmEnable", "true");
        co2.insert("preionPw", "7");
        laser.insert("co2Par", co2);
        QJsonObject check = laser.value("checkPar").toObject();
        check.insert("pinState", QJsonArray{1, "x", 0});
        laser.insert("checkPar", check);
        QJsonObject mopa = laser.value("mopaPar").toObject();
        mopa.insert("pwe", true);
        laser.insert("mopaPar", mopa);
        document.insert("r_Laser", laser);
        QJsonObject galvo = document.value("r_Galvo").toObject();
        galvo.remove("GalvoBox");
        galvo.insert("nResolution", 1000);
        galvo.insert("nMdR", 7);
        galvo.insert("fRR", 3.5);
        document.insert("r_Galvo", galvo);
        QJsonObject ext = document.value("ExtMark").toObject();
        ext.remove("axisZParExt");
        QJsonObject roller = ext.value("rollerParExt").toObject();
        roller.remove("axset");
        roller.insert("maxRunSpeed", 5.0);  // the axis record's own long name is not read
        roller.insert("mvMode", 1);
        ext.insert("rollerParExt", roller);
        document.insert("ExtMark", ext);
        document.insert("stopMarkGpi_8", QJsonObject{{"bEnable", true}});

        applyParamDocument(document, set0, set1);
        const QovTolmParam& red = defaultRecord(set0);
        for (const GpoPar* port : {&red.ioParam.markEndGpo, &red.ioParam.markingGpo, &red.ioParam.markLightGpo,
                                   &red.ioParam.redLightGpo}) {
            QVERIFY(!port->bEnable);
            QCOMPARE(port->index, -1);
            QCOMPARE(port->outTime, 0u);
        }
        QVERIFY(red.ioParam.markEndGpo.bLevel);  // an output's level is not carried
        QCOMPARE(red.ioParam.triggerMarkGpi.index, -1);
        const QovIOPortExtParam& io = red.tolmExtParam.IOExtPara;
        for (const GpiPar& input : io.stopMarkGpi) {
            QVERIFY(!input.bEnable);
            QCOMPARE(input.index, -1);
        }
        QCOMPARE(io.laserReadyGpo.index, -1);
        QCOMPARE(io.doorGpi.fliterTime, 0u);

        const LaserParam& l = red.laserParam;
        QCOMPARE(l.co2Par.powerMap[4], 5.f);
        QCOMPARE(l.co2Par.powerMap[5], kIdentityPowerMap[5]);  // past a short array: kept
        QCOMPARE(l.co2Par.daPowerMap[10], 11.f);
        QVERIFY(!l.co2Par.pwmEnable);  // the string "true" is not a boolean
        QCOMPARE(l.co2Par.preionPw, 0);
        QCOMPARE(l.checkPar.pinState[0], int8_t(1));
        QCOMPARE(l.checkPar.pinState[1], int8_t(-1));
        QCOMPARE(l.checkPar.pinState[2], int8_t(0));
        QCOMPARE(l.checkPar.pinState[3], int8_t(-1));  // past the array: kept (-1 by default)
        QVERIFY(red.tolmExtParam.laserExtPara.mopa.bPulseWidthEnable);
        QCOMPARE(l.qcwPar.daDelay, 0.f);
        QVERIFY(!l.qcwPar.pwmEnable);
        QCOMPARE(l.qcwPar.daPowerMap[3], 33.f);  // a missing table is not a short one
        QVERIFY(l.qcwPar.pwm2Enable);            // the second channel is not carried
        QCOMPARE(l.weldYagPar.laserEnable.index, before0.tolmPars.getParam("default").laserParam.weldYagPar.laserEnable.index);

        const GalvoParam& g = red.galvoParam;
        QCOMPARE(g.boxCorPar.scaleX, 0.0);
        QCOMPARE(g.boxCorPar.bucketY, 0.0);
        QCOMPARE(g.nResolution, 1000);
        QCOMPARE(g.nHalfRange, 7);  // stored as it comes
        QCOMPARE(g.halfRangeSquare, 3.5);

        const QovExtMarkerParam& marker = set0.extMarkerPar;
        QCOMPARE(marker.axisZParExt.mvMode, 0);
        QCOMPARE(marker.axisZParExt.setting.screwPitch, 0.f);
        QCOMPARE(marker.rollerParExt.mvMode, 1);
        QCOMPARE(marker.rollerParExt.setting.maxRunSpeed, 0.f);
        QCOMPARE(marker.rollerParExt.setting.pitchPulse, 0);
        QCOMPARE(marker.rollerParExt.runData.runSpeed, before0.extMarkerPar.rollerParExt.runData.runSpeed);

        // Only set 0 carries speeds, ports and extension marking.
        QCOMPARE(set1.extMarkerPar.axisZParExt.mvMode, 7);
        QCOMPARE(defaultRecord(set1).tolmExtParam.markCtrlPara.galvMaxSpeed, 1234);
        QCOMPARE(defaultRecord(set1).ioParam.markEndGpo.index, defaultRecord(before1).ioParam.markEndGpo.index);
    }

    void recordsOtherThanDefaultAreNotTouched()
    {
        QovParam set0, set1;
        QovTolmParam other = defaultRecord(set0);
        other.parName = "lens 160";
        other.galvoParam.galvoSize = 160.0;
        set0.tolmPars.setParam(other);
        set0.penPars[3].runSpeed = 1234.f;
        int next = 1;
        applyParamDocument(mutated(defaultsDocument(), next).toObject(), set0, set1);
        QCOMPARE(set0.tolmPars.getParam("lens 160").galvoParam.galvoSize, 160.0);
        QCOMPARE(set0.penPars[3].runSpeed, 1234.f);
        QCOMPARE(defaultRecord(set0).parName, std::string("default"));
    }

    void documentsNoControllerCanHaveAreNamed_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("refused");
        QTest::newRow("field size 0") << "r_Galvo" << "galvoSize" << QJsonValue(0) << true;
        QTest::newRow("negative field size") << "b_Galvo" << "galvoSize" << QJsonValue(-110) << true;
        QTest::newRow("field size missing") << "r_Galvo" << "galvoSize" << QJsonValue() << true;
        QTest::newRow("work area 0") << "r_Galvo" << "workSizeH" << QJsonValue(0) << true;
        QTest::newRow("resolution 0") << "b_Galvo" << "nResolution" << QJsonValue(0) << true;
        QTest::newRow("unknown laser type") << "r_Laser" << "Street" << QJsonValue(99) << true;
        QTest::newRow("QCW laser") << "r_Laser" << "Street" << QJsonValue(int(kLaserQCW)) << false;
        QTest::newRow("field size 300") << "r_Galvo" << "galvoSize" << QJsonValue(300) << false;
    }
    void documentsNoControllerCanHaveAreNamed()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, refused);
        QJsonObject document = defaultsDocument();
        QJsonObject part = document.value(section).toObject();
        if (value.isNull())
            part.remove(key);
        else
            part.insert(key, value);
        document.insert(section, part);
        QovParam set0, set1;
        applyParamDocument(document, set0, set1);
        QCOMPARE(!paramDocumentProblem(set0, set1).isEmpty(), refused);
    }

    void aPowerMapOutOfRangeIsRefused()
    {
        QovParam set0, set1;
        defaultRecord(set1).laserParam.fiberPar.powerMap[10] = 100.5f;
        QVERIFY(paramDocumentProblem(set0, set1).contains("power map"));
        QVERIFY(paramDocumentProblem(QovParam(), QovParam()).isEmpty());
    }

    // The length header of compressed bytes is checked before anything is allocated for it.
    void decompressionIsBounded()
    {
        const QByteArray text(5000, 'a');
        QCOMPARE(decompressData(compressData(text)), text);
        QByteArray lying = compressData(text);
        lying[0] = char(0x7f);  // declares about 2 GB
        QVERIFY(decompressData(lying).isEmpty());
        QByteArray bigger = compressData(text);
        bigger[2] = char(0x20);  // declares more than the stream holds
        QVERIFY(decompressData(bigger).isEmpty());
        QVERIFY(decompressData(QByteArray("\x00\x00\x01\x00not zlib", 12)).isEmpty());
        QVERIFY(decompressData(QByteArray("ab")).isEmpty());
        QByteArray tooLong(kMaxDocumentTextBytes + 1, ' ');
        QVERIFY(decompressData(compressData(tooLong)).isEmpty());
    }

    void withoutAControllerNothingMoves()
    {
        QovDevMgr::instance()->reset();
        QVERIFY(!SaveParamToDevice());
        QVERIFY(!LoadParamFromDevice());
    }

    // Both sets go into the card and come back; the files are rewritten from the card's copy.
    void transferThroughTheCard()
    {
        SimulatedCard card;
        QovParamMgr* params = QovParamMgr::instance();
        QovParam set0 = params->getQovParam(0), set1 = params->getQovParam(1);
        defaultRecord(set0).galvoParam.galvoSize = 175.0;
        defaultRecord(set1).redParam.speed = 1500.f;
        set0.extMarkerPar.clampPar.fSpeedMotor = 42.f;
        QCOMPARE(params->setQovParam(set0, 0), SdkError(0));
        QCOMPARE(params->setQovParam(set1, 1), SdkError(0));
        QVERIFY(SaveParamToDevice());
        const auto firstWrite = card.card().eeprom();
        QVERIFY(SaveParamToDevice());
        QCOMPARE(card.card().eeprom().size(), firstWrite.size());

        QovParam changed0 = set0, changed1 = set1;
        defaultRecord(changed0).galvoParam.galvoSize = 110.0;
        defaultRecord(changed1).redParam.speed = 10.f;
        changed0.extMarkerPar.clampPar.fSpeedMotor = 1.f;
        QCOMPARE(params->setQovParam(changed0, 0), SdkError(0));
        QCOMPARE(params->setQovParam(changed1, 1), SdkError(0));
        const QByteArray file0 = fileBytes(QovParamMgr::kSet0File), file1 = fileBytes(QovParamMgr::kSet1File);

        QVERIFY(LoadParamFromDevice());
        QCOMPARE(defaultRecord(params->getQovParam(0)).galvoParam.galvoSize, 175.0);
        QCOMPARE(defaultRecord(params->getQovParam(1)).redParam.speed, 1500.f);
        QCOMPARE(params->getQovParam(0).extMarkerPar.clampPar.fSpeedMotor, 42.f);
        QVERIFY(fileBytes(QovParamMgr::kSet0File) != file0);
        QVERIFY(fileBytes(QovParamMgr::kSet1File) != file1);
        QovParamMgr fromFiles;
        QCOMPARE(fromFiles.load(0), SdkError(0));
        QCOMPARE(defaultRecord(fromFiles.getQovParam(0)).galvoParam.galvoSize, 175.0);
    }

    // The card is taken out of the registry (unplugged, the registry reset) while its stored
    // parameters are being read: the read ends without a result and without reading through a
    // card already freed.
    void aCardRemovedDuringTheReadEndsTheReadSafely()
    {
        auto card = std::make_unique<SimulatedCard>();
        QVERIFY(SaveParamToDevice());
        QovParamMgr* params = QovParamMgr::instance();
        QovParam before = params->getQovParam(0);
        // Nothing but the registry holds the card now, as in the application.
        card->dev.reset();
        // Every answer takes its time, so the removal comes while the first one is awaited.
        card->sim().setReplyDelay(300);
        std::atomic<bool> removed{false};
        // The memory's read requests (prepare, fetch), which the card takes before it waits.
        boardsim::SimCard& cardState = card->card();
        auto readRequests = [&cardState] { return cardState.count(0xAAD1) + cardState.count(0xAAD2); };
        const int requestsBefore = readRequests();
        std::thread unplug([&removed, &readRequests, requestsBefore] {
            // Once the card has taken the read's first request, its answer is awaited.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (readRequests() == requestsBefore && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            QovDevMgr::instance()->reset();
            removed = true;
        });
        const bool taken = LoadParamFromDevice();
        unplug.join();
        QVERIFY(removed);
        QVERIFY(!taken);
        QCOMPARE(defaultRecord(params->getQovParam(0)).galvoParam.galvoSize, defaultRecord(before).galvoParam.galvoSize);
        card->sim().setReplyDelay(0);
        card.reset();
    }

    // What the card's memory holds, and whether a link takes it.
    void storedBytesTable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        QTest::newRow("valid document") << stored(validDocument()) << true;
        QTest::newRow("not a compressed stream") << QByteArray("plain text, not zlib at all") << false;
        QTest::newRow("a JSON array") << compressData("[1,2,3]") << false;
        QTest::newRow("not JSON") << compressData("{\"r_Galvo\":") << false;
        QJsonObject bad = validDocument();
        QJsonObject galvo = bad.value("b_Galvo").toObject();
        galvo.insert("galvoSize", 0);
        bad.insert("b_Galvo", galvo);
        QTest::newRow("field size 0") << stored(bad) << false;

        // Padding in a key nobody reads brings the stored form to the limit, then one past it.
        QString randomHex;
        QRandomGenerator random(7);
        for (int i = 0; i < 4 * kMaxStoredDocumentBytes; ++i)
            randomHex += QString::number(random.generate() % 16, 16);
        const auto storedWithPad = [&](int length) {
            QJsonObject padded = validDocument();
            padded.insert("pad", randomHex.left(length));
            return stored(padded);
        };
        for (int target : {kMaxStoredDocumentBytes, kMaxStoredDocumentBytes + 1}) {
            int low = 0, high = randomHex.size();  // the shortest padding that reaches the target
            while (low < high) {
                const int middle = (low + high) / 2;
                if (storedWithPad(middle).size() < target)
                    low = middle + 1;
                else
                    high = middle;
            }
            QByteArray bytes;
            for (int length = low; length < low + 64 && bytes.size() != target; ++length)
                bytes = storedWithPad(length);
            QCOMPARE(bytes.size(), target);
            QTest::newRow(qPrintable(QString("%1 bytes").arg(target))) << bytes << (target == kMaxStoredDocumentBytes);
        }
    }
    void storedBytesTable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        SimulatedCard& card = sharedCard();
        QovParamMgr* params = QovParamMgr::instance();
        QovParam set0, set1;
        QCOMPARE(params->setQovParam(set0, 0), SdkError(0));
        QCOMPARE(params->setQovParam(set1, 1), SdkError(0));
        const QByteArray file0 = fileBytes(QovParamMgr::kSet0File), file1 = fileBytes(QovParamMgr::kSet1File);
        Executor* executor = card.dev->getMarkCtrl()->getExecutor();
        QVERIFY(executor->writeUserData(reinterpret_cast<const uint8_t*>(bytes.constData()), uint32_t(bytes.size())));

        QCOMPARE(LoadParamFromDevice(), taken);
        if (!taken) {
            QCOMPARE(fileBytes(QovParamMgr::kSet0File), file0);
            QCOMPARE(fileBytes(QovParamMgr::kSet1File), file1);
            QCOMPARE(defaultRecord(params->getQovParam(0)).galvoParam.galvoSize, 120.0);
        } else {
            QCOMPARE(defaultRecord(params->getQovParam(0)).galvoParam.galvoSize, 150.0);
            QCOMPARE(defaultRecord(params->getQovParam(1)).laserParam.laserType, kLaserMopa);
        }
    }

    void anEmptyOrDamagedAreaIsNotTaken()
    {
        m_card.reset();
        SimulatedCard card;
        QovParamMgr* params = QovParamMgr::instance();
        QCOMPARE(params->setQovParam(QovParam(), 0), SdkError(0));
        QVERIFY(!LoadParamFromDevice());  // a new card holds no document

        const QByteArray bytes = stored(validDocument());
        QVERIFY(SaveParamToDevice());
        Executor* executor = card.dev->getMarkCtrl()->getExecutor();
        QVERIFY(executor->writeUserData(reinterpret_cast<const uint8_t*>(bytes.constData()), uint32_t(bytes.size())));
        // One byte of the stored document changed behind the header's checksum.
        const auto memory = card.card().eeprom();
        const int at = QByteArray(reinterpret_cast<const char*>(memory.data()), int(memory.size())).indexOf(bytes.mid(8, 32));
        QVERIFY(at > 0);
        card.card().setEeprom(uint32_t(at), {uint8_t(memory[size_t(at)] ^ 0x01)});
        QVERIFY(!LoadParamFromDevice());
        QCOMPARE(defaultRecord(params->getQovParam(0)).galvoParam.galvoSize, 120.0);
    }
};

QTEST_GUILESS_MAIN(DeviceParamStoreTest)
#include "deviceParamStoreTest.moc"
