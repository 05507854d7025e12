// Monitor of the connected controllers: the valid devices, the current one, and lamps for five
// inputs, three outputs and four laser status lines of the current device. While it exists it
// asks the SDK to supervise the laser status lines.
#pragma once

#include "widgets/CDialog.h"

#include "transfer/devPar.h"

#include <cstdint>
#include <memory>
#include <vector>

class CImageButton;
class QovDev;

namespace Ui {
class IOStateDlg;
}

class IOStateDlg : public CDialog {
    Q_OBJECT
public:
    // One valid device as the table shows it.
    struct DeviceRecord {
        QString id;
        QString version;
        int32_t boardSubType = -1;
    };

    explicit IOStateDlg(QWidget* parent = nullptr);
    ~IOStateDlg() override;

    // The board model shown for a sub-type code: 0..14 a model, -1 "BTS_UNKNOW", else empty.
    static QString boardName(int32_t code);

    int currentIndex() const { return m_curIndex; }
    const std::vector<DeviceRecord>& devices() const { return m_devTable; }

public slots:
    void on_devLink(DevPar devPar, bool bOk);
    void on_gpio_changed(DevPar devPar, int type, uint64_t value);
    void on_laserio_changed(DevPar devPar, uint64_t value);

private slots:
    void on_tabWgt_devList_itemSelectionChanged();

private:
    void initialize();
    void initDevTable();
    void updateUI();
    void setCurDevTableData();
    void readDevices();
    // True when the event comes from the device at the current index.
    bool fromCurrentDevice(const DevPar& devPar) const;
    static void setImageButton(CImageButton* lamp, const QString& first, int firstValue, const QString& second, int secondValue);
    static void requestLaserState(bool on);

    std::unique_ptr<Ui::IOStateDlg> ui;
    std::vector<DeviceRecord> m_devTable;
    std::vector<std::shared_ptr<QovDev>> m_devList;
    int32_t m_curIndex = 0;
    uint64_t m_inputs = 0xFFFF;
    uint64_t m_outputs = 0;
    uint64_t m_laser = 0xFFFF;
};
