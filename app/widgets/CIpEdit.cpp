// Line edit for a dotted IPv4 address.
#include "CIpEdit.h"

#include <QRegExpValidator>

namespace {
// Each part matches one of three forms: up to 199, 200 to 249, or 250 to 255, so 256 fits none.
const char* const kAddressPattern =
    "^([01]?\\d\\d?|2[0-4]\\d|25[0-5])\\.([01]?\\d\\d?|2[0-4]\\d|25[0-5])\\."
    "([01]?\\d\\d?|2[0-4]\\d|25[0-5])\\.([01]?\\d\\d?|2[0-4]\\d|25[0-5])$";
}

CIpEdit::CIpEdit(QWidget* parent) : QLineEdit(parent)
{
    // Parented to the edit, which deletes the validator with itself.
    setValidator(new QRegExpValidator(
        QRegExp(QString::fromLatin1(kAddressPattern), Qt::CaseSensitive, QRegExp::RegExp), this));
}

std::string CIpEdit::getIp() const
{
    return text().toStdString();
}

void CIpEdit::setIp(const std::string& ip)
{
    setText(QString::fromStdString(ip));
}
