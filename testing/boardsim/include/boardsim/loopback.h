// Host side of a simulated card on loopback: the UDP transport's network seen as the loopback
// interface alone, and a transport that talks to a card's port there.
#pragma once

#include "transfer/transfer.h"

#include <cstdint>
#include <memory>

namespace boardsim {

// Discovery sees one interface, 127.0.0.1/8, broadcasts to 127.255.255.255 and expects cards
// on cardPort, so no datagram leaves this host.
void useLoopbackNetwork(uint16_t cardPort);

// A UDP transport from 127.0.0.1 to the card listening on devPort of 127.0.0.1; not opened.
std::unique_ptr<Transfer> loopbackTransfer(uint16_t devPort, BOARD_PROTOCOL protocol, uint32_t recvTimeoutMs = 200);

}  // namespace boardsim
