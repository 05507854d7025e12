// The record of a V7 network card that a board simulator answers on 127.0.0.1.
#pragma once

#include "transfer/devPar.h"

#include <cstdint>
#include <string>

namespace qov_test {

inline DevPar loopbackCard(uint16_t port, const std::string& mac) {
    DevPar card;
    card.commType = COMM_UDP;
    card.protocol = PROTOCOL_V7;
    card.ip = card.linkIP = card.bindIP = "127.0.0.1";
    card.port = port;
    card.localPort = 0;
    card.bindFlag = true;
    card.mac = mac;
    return card;
}

}  // namespace qov_test
