// The input and output supervision of the devices. Each device's marking events poll it: once
// per heartbeat (checkIO: door, focus, flame and focus-failure states, stop and pause inputs,
// the start inputs and the single-button mode, the laser alarm and the input and output words)
// and once at the end of every real marking job (markEndProcess: the mark-end output). It acts
// through the first registered client and reports through the event fan-out.
//
// Every device is supervised with a state of its own (previous words, edge caches, button
// press, alarm output), so devices polled in turn never compare one card's inputs with
// another's. Press lengths of the single-button mode come from a monotonic clock. A poll that
// stops marking stops its own device at once and the other devices from a thread of its own
// (a poll holds its controller's lock, and two polls must not wait for each other's).
//
// Sources: qovIOCtrl.cpp (this class), devIoSupervisor.cpp (the poll of one device),
// stopRelay.cpp (the stops of the other devices).
#pragma once

#include "param/laserParam.h"
#include "utils/sdkError.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class DevIoSupervisor;
class StopRelay;
class QovDev;
class QovTolmParam;

class QovIOCtrl {
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<int64_t()>;

    static QovIOCtrl* instance();

    // One poll of the device's inputs and outputs (its heartbeat thread). Polls of one device
    // never overlap; polls of different devices run side by side.
    void checkIO(const std::shared_ptr<QovDev>& dev);
    // The end-of-job outputs (the job's thread): after a job that was not stopped, the end
    // delay of the device's entry; then, always, the mark-end output pulse. Waits for the card.
    void markEndProcess(const std::shared_ptr<QovDev>& dev);

    // The name of a marking mode as device messages carry it ("MT_FLAT_STC" for 1), or "".
    static std::string getMarkType(int32_t markType);
    // Announces a start request to the clients, for the mark types 1 and 16 only: device
    // message with the mark type as its code, "redSigTrip" (preview) or "markSigTrip". Always 0.
    static SdkError doStartMark(const std::shared_ptr<QovDev>& dev, int32_t markType, bool redLight);
    // The first active of the eight stop inputs of the entry: its number goes to index (left
    // alone when none is active).
    static bool checkStopMark(uint64_t inputs, const QovTolmParam& param, int& index);
    // Whether the entry's laser kind (by laserType: CO2, YAG, fiber, MOPA, UV) has feedback
    // checking switched on; any other kind is never checked.
    static bool isLaserFeedbackChecked(const QovTolmParam& param);
    // The laser alarm of the entry's laser kind: on when its feedback is checked and the
    // laser-state bits break the entry's checkPar. laserState gets the bits when they were read.
    static bool checkLaserAlarm(const std::shared_ptr<QovDev>& dev, const QovTolmParam& param,
                                std::optional<uint8_t>& laserState);
    // With check enabled: reads the laser-state bits (a failed read's code is passed back) into
    // laserState and gives 0x300021 when a tested bit is not at its expected value, else 0.
    // A disabled check reads nothing and gives 0.
    static SdkError checkLaserState(const std::shared_ptr<QovDev>& dev, const LaserCheckParam& check,
                                    std::optional<uint8_t>& laserState);

    // Replaces the clock of the single-button mode (the steady clock when empty).
    void setClock(Clock clock);

private:
    QovIOCtrl();
    ~QovIOCtrl();

    // The supervision state of the device, made on its first poll.
    std::shared_ptr<DevIoSupervisor> supervisorOf(const std::shared_ptr<QovDev>& dev);

    struct Entry {
        std::weak_ptr<QovDev> dev;  // states of devices that are gone are dropped
        std::shared_ptr<DevIoSupervisor> supervisor;
    };

    std::mutex m_mutex;  // the table and the clock; never held during a poll
    std::map<std::string, Entry> m_devices;
    Clock m_clock;
    std::unique_ptr<StopRelay> m_stopRelay;
};
