// Starts the SDK's card finder for the application.
#include "SingleDeviceFinderManage.h"

#include "qovlink/qovFindDev.h"

SingleDeviceFinderManage* SingleDeviceFinderManage::instance()
{
    static SingleDeviceFinderManage finder;
    return &finder;
}

void SingleDeviceFinderManage::start(CommType type)
{
    QovFindDev* finder = QovFindDev::instance();
    finder->setSearchEndCB(&SingleDeviceFinderManage::onSearchEnd, this);
    finder->init(type, true, true);
}

void SingleDeviceFinderManage::onSearchEnd(void*, DevMap&)
{
}
