// Line edit that accepts only a dotted IPv4 address: four parts of 0 to 255, one to three
// digits each, leading zeros allowed. An incomplete address stays editable and can be read out;
// callers check it themselves.
#pragma once

#include <QLineEdit>

#include <string>

class CIpEdit : public QLineEdit {
public:
    explicit CIpEdit(QWidget* parent = nullptr);

    std::string getIp() const;
    // Shows the text as it is: the validator judges only typing.
    void setIp(const std::string& ip);
};
