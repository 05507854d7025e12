// The toolkit's own start-up, for startup_bench to set the application's beside: a bare main
// window on the same Qt libraries, shown maximised and painted once, then answering on the
// local socket named by its argument as the application's single-instance server does.
#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QMainWindow window;
    window.showMaximized();
    QCoreApplication::processEvents();
    QLocalServer server;
    QLocalServer::removeServer(QString::fromLocal8Bit(argv[1]));
    if (!server.listen(QString::fromLocal8Bit(argv[1])))
        return 1;
    QObject::connect(&server, &QLocalServer::newConnection, [&server] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->write("1");
            socket->flush();
            socket->disconnectFromServer();
        }
    });
    return QApplication::exec();
}
