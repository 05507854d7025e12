#include "FindDevice.h"

#include "DevItemWidget.h"
#include "DeviceSearchSource.h"
#include "foundation/CApp.h"
#include "foundation/themeResources.h"
#include "ui_FindDevice.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovFindDev.h"

#include <QCloseEvent>
#include <QDebug>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMetaEnum>
#include <QScrollBar>

#include <algorithm>

namespace {

DeviceSearchSource*& searchSource()
{
    static DeviceSearchSource* source = nullptr;
    return source;
}

void resumeUsbSearch()
{
    QovFindDev::instance()->setFindType(COMM_USB);
    QovFindDev::instance()->setNeedFind(true);
}

}  // namespace

FindDevice::FindDevice(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::FindDevice>())
{
    qRegisterMetaType<DevMap>("DevMap");
    ui->setupUi(this);
    setupLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &FindDevice::onNotifyLanguage);
    if (searchSource() != nullptr)
        connect(searchSource(), &DeviceSearchSource::signal_SearchEnd, this, &FindDevice::onSearchEnd,
                Qt::QueuedConnection);

    m_movie = std::make_unique<QMovie>(ternvale::Theme_ImageFilePath("device_search.gif"));
    connect(m_movie.get(), &QMovie::stateChanged, this, &FindDevice::onMovieFinished);
    ui->label->setScaledContents(true);
    ui->label->setMovie(m_movie.get());
    ui->label->show();
    m_movie->start();
    if (searchSource() != nullptr)
        searchSource()->start(COMM_UDP);
}

FindDevice::~FindDevice() = default;

void FindDevice::setSearchSource(DeviceSearchSource* source) { searchSource() = source; }

void FindDevice::notifyLanguage() { ui->retranslateUi(this); }

void FindDevice::onNotifyLanguage() { notifyLanguage(); }

void FindDevice::on_pbSearch_clicked()
{
    m_movie->start();
    if (searchSource() != nullptr)
        searchSource()->start(COMM_UDP);
}

void FindDevice::onSearchEnd(DevMap devMap)
{
    ui->listDev->clear();
    resumeUsbSearch();
    m_cards = std::move(devMap);
    int widest = 0;
    for (auto& card : m_cards) {
        auto* row = new DevItemWidget();
        auto* item = new QListWidgetItem();
        item->setData(Qt::UserRole, QString::fromStdString(card.first));
        ui->listDev->addItem(item);
        row->setDevInfo(card.second);
        item->setSizeHint(row->sizeHint());
        ui->listDev->setItemWidget(item, row);
        widest = std::max(widest, row->sizeHint().width());
    }
    // The list is never narrower than its widest row (room kept for its scroll bar).
    QListWidget* list = ui->listDev;
    list->setMinimumWidth(std::max(list->minimumWidth(), widest + 2 * list->frameWidth() +
                                                            list->verticalScrollBar()->sizeHint().width()));
}

// A found network card is bound to this computer only when the operator asks for it: a
// broadcast answer alone is no reason to take over a card another computer may be using.
void FindDevice::on_listDev_itemActivated(QListWidgetItem* item)
{
    const auto found = m_cards.find(item->data(Qt::UserRole).toString().toStdString());
    if (found == m_cards.end() || searchSource() == nullptr)
        return;
    // A copy: a search that ends while the question is open lists the cards anew.
    const DevPar card = found->second;
    const QString question = tr("Connect to %1?").arg(DevItemWidget::describe(card));
    if (CMessageBox::showMes(this, question, CMessageBox::MSG_STRING_QUESTION(), 1 | 2) != 1)
        return;
    if (searchSource() != nullptr)
        searchSource()->connectCard(card);
}

void FindDevice::onMovieFinished(QMovie::MovieState state)
{
    if (state == QMovie::NotRunning && m_movie)
        qDebug() << "FindDevice::onMovieFinished:" << QMetaEnum::fromType<QMovie::MovieState>().valueToKey(state);
}

void FindDevice::closeEvent(QCloseEvent* event)
{
    resumeUsbSearch();
    CDialog::closeEvent(event);
}

// Escape and the dialog's buttons end it without a close event: the periodic search goes back
// to USB all the same, instead of searching the network after the next unplug.
void FindDevice::done(int result)
{
    resumeUsbSearch();
    CDialog::done(result);
}
