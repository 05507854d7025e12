// The account display: signed out and signed in, the circle cut, the picture addresses that are
// fetched at all, and pictures from a loopback server (plain http, allowed for this test only):
// a good one shown, and too many bytes, a picture too large to decode, data that is no picture
// and a server that never answers refused with the previous picture kept.
#include "mainwindow/AccountDisplay.h"

#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "widgets/CWidget.h"

#include <QBuffer>
#include <QHostAddress>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVBoxLayout>

#include <map>

namespace {

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Left half red, right half blue, so a pixel's colour tells which part of the source it came from.
// At width 160, columns 0 to 79 are red and 80 to 159 blue.
QImage halves(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

// Answers GET requests on 127.0.0.1 from a table of bodies by path; "/silent" never answers.
class LoopbackHttp : public QObject {
public:
    // Port 0 lets the system choose a free port, which url() then reads back. One newConnection
    // may stand for several waiting sockets, hence the loop until none is left. Each socket
    // deletes itself once disconnected.
    LoopbackHttp()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    std::map<QByteArray, QByteArray> bodies;

private:
    // A request may arrive in pieces, so the bytes are gathered per socket until the blank line
    // that ends the header. Only then is the path looked up, and an unknown one gets a 404.
    void answer(QTcpSocket* socket)
    {
        m_pending[socket] += socket->readAll();
        const QByteArray& head = m_pending[socket];
        if (!head.contains("\r\n\r\n"))
            return;
        // The second word of the request line: "GET /ok.png HTTP/1.1" gives "/ok.png". It is a
        // copy, so it outlives the erase below, after which head must not be used.
        const QByteArray path = head.split(' ').value(1);
        m_pending.erase(socket);
        // The socket stays open without a byte sent, so it is up to the client's timeout to end
        // the request.
        if (path == "/silent")
            return;
        const auto found = bodies.find(path);
        if (found == bodies.end()) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        } else {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n");
            socket->write("Content-Length: " + QByteArray::number(found->second.size()) + "\r\n\r\n");
            socket->write(found->second);
        }
        // Closes only after the written data has been sent, so a large body is not cut short.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    // Header bytes received so far for each socket; an entry is removed once its header is
    // complete.
    std::map<QTcpSocket*, QByteArray> m_pending;
};

// A small account area in the signed-out state, with the labels as children of the area. Each test
// makes its own, so no picture is carried over from another test.
struct DisplayFixture {
    DisplayFixture()
    {
        auto* layout = new QVBoxLayout(&area);
        avatar = new QLabel(&area);
        avatar->setFixedSize(AccountDisplay::kAvatarSide, AccountDisplay::kAvatarSide);
        userId = new QLabel(&area);
        layout->addWidget(avatar, 0, Qt::AlignHCenter);
        layout->addWidget(userId, 0, Qt::AlignHCenter);
        display = new AccountDisplay(&area, avatar, userId, &area);
        display->on_ShowAccount(QString(), QString());
    }
    QImage picture() const { return avatar->pixmap(Qt::ReturnByValue).toImage(); }
    // Shows the account with that picture address; whether the picture replaced the old one.
    bool show(const QString& url)
    {
        // The spy must exist before the call, because a refused address may be reported while
        // on_ShowAccount() is still running. That is also why the spy is checked before waiting:
        // wait() looks for a new signal only. No signal within 30 seconds counts as false, just
        // like a reported refusal.
        QSignalSpy finished(display, &AccountDisplay::signal_avatarFinished);
        display->on_ShowAccount("ada", url);
        if (finished.isEmpty() && !finished.wait(30000))
            return false;
        return finished.at(0).at(0).toBool();
    }

    CWidget area;
    QLabel* avatar = nullptr;
    QLabel* userId = nullptr;
    AccountDisplay* display = nullptr;
};

}  // namespace

class AccountDisplayTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and data row, failed ones included. These settings are static
    // and shared by all displays, so a value left behind would change the tests that follow.
    void cleanup()
    {
        AccountDisplay::setLoopbackHttpAllowed(false);
        AccountDisplay::setDownloadTimeoutMs(0);
        AccountDisplay::setPersonalCentreOpener({});
    }

    void signedOutShowsTheOfflinePicture()
    {
        DisplayFixture f;
        QCOMPARE(f.userId->text(), QCoreApplication::translate("AccountDisplay", "未登陆"));
        const QImage picture = f.picture();
        QCOMPARE(picture.size(), QSize(40, 40));
        // The circle has its centre near (20, 20) and a radius of 20. The corner (0, 0) is about
        // 28 away from the centre and so must be transparent.
        QVERIFY(qAlpha(picture.pixel(20, 20)) == 255);  // the offline picture inside the circle
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);         // and nothing outside it
    }

    // A 160 × 80 picture covers 80 × 40; its left 40 × 40 is cut to the circle.
    void circleCutOfAWidePicture()
    {
        // Halved to 80 × 40, the picture is red in columns 0 to 39, so the left cut is red
        // throughout. A centred cut would start at column 20 and show column 40, which is blue, at
        // x = 20; squeezing the whole picture into 40 × 40 would also put blue there.
        const QImage cut = AccountDisplay::createRoundedPixmap(QPixmap::fromImage(halves(160, 80)), QSize(40, 40)).toImage();
        QCOMPARE(cut.size(), QSize(40, 40));
        QCOMPARE(QColor(cut.pixel(20, 20)).red(), 255);  // only the red left half is shown
        QCOMPARE(qAlpha(cut.pixel(1, 1)), 0);
        // A null picture must leave even the middle transparent.
        const QImage empty = AccountDisplay::createRoundedPixmap(QPixmap(), QSize(40, 40)).toImage();
        QCOMPARE(qAlpha(empty.pixel(20, 20)), 0);
    }

    // The switch may open one case only: the same loopback address goes from refused to allowed,
    // while http to another host and a file address stay refused with the switch on. The last row
    // shows that the https scheme alone is not enough without a host.
    void onlyHttpsAddressesAreFetched_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loopbackHttp");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://cdn.example.com/a.png" << false << true;
        QTest::newRow("http elsewhere") << "http://cdn.example.com/a.png" << false << false;
        QTest::newRow("http elsewhere, test switch on") << "http://cdn.example.com/a.png" << true << false;
        QTest::newRow("loopback http, switch off") << "http://127.0.0.1:8080/a.png" << false << false;
        QTest::newRow("loopback http, switch on") << "http://127.0.0.1:8080/a.png" << true << true;
        QTest::newRow("file") << "file:///etc/passwd" << true << false;
        QTest::newRow("ftp") << "ftp://cdn.example.com/a.png" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("no host") << "https:///a.png" << false << false;
    }

    // Asks the address check directly, so nothing is fetched and the hosts in the table need not
    // exist.
    void onlyHttpsAddressesAreFetched()
    {
        QFETCH(QString, url);
        QFETCH(bool, loopbackHttp);
        QFETCH(bool, allowed);
        AccountDisplay::setLoopbackHttpAllowed(loopbackHttp);
        QCOMPARE(AccountDisplay::isAllowedAvatarUrl(QUrl(url, QUrl::TolerantMode)), allowed);
    }

    // One fixture goes through all the steps, and their order matters: first a refusal over the
    // offline picture, then a good picture, then failures that must leave that good picture in
    // place.
    void picturesFromALoopbackServer()
    {
        LoopbackHttp server;
        server.bodies["/ok.png"] = pngOf(halves(160, 80));
        // One byte above the limit, the smallest size that has to be refused.
        server.bodies["/big.png"] = QByteArray(int(AccountDisplay::kMaxAvatarBytes) + 1, 'x');
        // One pixel too wide but only 8 high and one bit deep, so the encoded file stays small and
        // the width is what is tested, not the byte count. The fill is needed because a new QImage
        // holds uninitialised pixels.
        QImage wide(AccountDisplay::kMaxAvatarDimension + 1, 8, QImage::Format_Mono);
        wide.fill(0);
        server.bodies["/wide.png"] = pngOf(wide);
        server.bodies["/text"] = "no picture at all";
        // Well below the 30 seconds show() waits, so that the silent server is ended by the
        // display's own timeout and does not hold up the test.
        AccountDisplay::setDownloadTimeoutMs(500);

        DisplayFixture f;
        const QImage offline = f.picture();
        // Plain http is not fetched unless the test allows it.
        QVERIFY(!f.show(server.url("/ok.png")));
        QCOMPARE(f.picture(), offline);
        // The name changes even though the picture was refused.
        QCOMPARE(f.userId->text(), QString("ada"));

        AccountDisplay::setLoopbackHttpAllowed(true);
        QVERIFY(f.show(server.url("/ok.png")));
        const QImage shown = f.picture();
        QCOMPARE(QColor(shown.pixel(20, 20)).red(), 255);

        // "/missing" has no entry in bodies and is answered with a 404.
        for (const char* path : {"/big.png", "/wide.png", "/text", "/silent", "/missing"}) {
            QVERIFY2(!f.show(server.url(path)), path);
            // Compared with the downloaded picture, not the offline one, so falling back to the
            // offline picture would fail here as well.
            QVERIFY2(f.picture() == shown, path);  // the previous picture stays
        }
    }

    void clickOpensThePersonalCentre()
    {
        DisplayFixture f;
        int opened = 0;
        // The opener refers to a local counter; cleanup() replaces it before the next test can
        // run.
        AccountDisplay::setPersonalCentreOpener([&opened] { ++opened; });
        emit f.area.clicked();
        QCOMPARE(opened, 1);
    }

    void screenshots()
    {
        // The lambda builds a fresh area whenever it is called, so the texts are made in the
        // language set at that moment. It shows the signed-out state, which needs no server. The
        // test passes when the returned list is empty.
        QCOMPARE(AppScreens::saveInBothLanguages("AccountDisplay",
                                                 [] {
                                                     auto area = std::make_unique<CWidget>();
                                                     auto* layout = new QVBoxLayout(area.get());
                                                     auto* avatar = new QLabel(area.get());
                                                     avatar->setObjectName("label_Avatar");
                                                     avatar->setFixedSize(40, 40);
                                                     auto* name = new QLabel(area.get());
                                                     name->setObjectName("label_UserId");
                                                     layout->addWidget(avatar, 0, Qt::AlignHCenter);
                                                     layout->addWidget(name, 0, Qt::AlignHCenter);
                                                     auto* display = new AccountDisplay(area.get(), avatar, name, area.get());
                                                     display->on_ShowAccount(QString(), QString());
                                                     area->resize(120, 80);
                                                     return area;
                                                 }),
                 QStringList());
    }
};

// The test class has Q_OBJECT inside a .cpp file, so its moc output has to be included after the
// class; without it the meta-object code would be missing at link time.
APP_TEST_MAIN(AccountDisplayTest)
#include "accountDisplayTest.moc"
