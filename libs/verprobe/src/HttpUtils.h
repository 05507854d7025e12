// A blocking HTTP GET for the update server's small files.
#pragma once

#include <QByteArray>
#include <QString>

namespace ternvale {
inline namespace verprobe {

class HttpUtils {
public:
    // Waits in a local event loop of the calling thread until the answer is complete (there is
    // no time-out). `body` receives what the server sent, also with an error answer; `error`
    // the reason of a failure. Addresses that are neither https nor loopback are refused.
    static bool get(const QString& url, QByteArray* body, QString* error);
};

}  // namespace verprobe
}  // namespace ternvale
