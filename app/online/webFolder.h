// The application's own web pages and what only they may receive: the script bridge, the login
// token and the shop's test account. A page is the application's own when it is a local file
// under the web folder; anything else (remote sites, other local files) is foreign.
#pragma once

#include <QString>
#include <QUrl>

namespace online {

// The folder of the application's pages: "web" beside the executable unless set (tests).
QString webFolder();
void setWebFolder(const QString& folder);

// "web/<oem>/index.html" under the web folder, the page every web dialog shows.
QString oemPagePath();

// True for a file URL naming a file inside the web folder (after resolving links and "..").
bool isApplicationPage(const QUrl& url);

// Values the pages receive that came built into the program: kept in the OEM configuration
// (group "Online"), with the built-in values as defaults.
QString shopId();
QString testUserName();
QString testPassword();

}  // namespace online
