// Page with a rich-text browser inside a large scrolling area, known by an identifier.
#pragma once

#include <QWidget>

#include <memory>

class QTextBrowser;
namespace Ui {
class VideoPageWidget;
}

class VideoPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit VideoPageWidget(QWidget* parent = nullptr);
    ~VideoPageWidget() override;

    QString getID() const;
    void setID(const QString& id);
    // Exact, case-sensitive comparison with the identifier.
    bool isVideoPage(const QString& id) const;

    QTextBrowser* textBrowser() const;

private:
    QString m_id;
    std::unique_ptr<Ui::VideoPageWidget> ui;
};
