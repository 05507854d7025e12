/*
 * Turns the package service's JSON text into a version and a download address, and compares a
 * version with the built-in reference numbers.
 */
#include "packageAnswer.h"

#include "versionCode.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace online {

bool readPackageAnswer(const QString& json, QString& versionCode, QString& versionUrl)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCritical() << "Failed to parse JSON:" << error.errorString();
        return false;
    }
    if (!document.isObject()) {
        qCritical() << "Received JSON is not an object.";
        return false;
    }
    // A missing or mistyped "data" gives an empty object, whose members read as empty strings, so
    // the result is still true.
    const QJsonObject data = document.object().value("data").toObject();
    versionCode = data.value("version").toString();
    versionUrl = data.value("fileUrl").toString();
    qDebug().noquote() << "versionCode:" << versionCode << "  versionUrl:" << versionUrl;
    return true;
}

// Tells difference, not order: an older version counts too. When the code does not split, the
// numbers the caller passed in are compared.
bool differsFromReference(const QString& versionCode, int& major, int& minor, int& patch)
{
    QString prefix;
    splitVersionCode(versionCode, prefix, major, minor, patch);
    return major != kReferenceMajor || minor != kReferenceMinor || patch != kReferencePatch;
}

}  // namespace online
