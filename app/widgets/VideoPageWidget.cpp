// Page with a rich-text browser, known by an identifier.
#include "VideoPageWidget.h"

#include "ui_VideoPageWidget.h"

// Pairs the form's text browser with an identifier that is empty until setID() stores one;
// isVideoPage() tests against it, and textBrowser() hands out the browser, which the widget tree
// owns.
VideoPageWidget::VideoPageWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::VideoPageWidget>())
{
    ui->setupUi(this);
}

VideoPageWidget::~VideoPageWidget() = default;

QString VideoPageWidget::getID() const
{
    return m_id;
}

void VideoPageWidget::setID(const QString& id)
{
    m_id = id;
}

bool VideoPageWidget::isVideoPage(const QString& id) const
{
    return id.compare(m_id, Qt::CaseSensitive) == 0;
}

QTextBrowser* VideoPageWidget::textBrowser() const
{
    return ui->textBrowser;
}
