// Run state of the rotary marking dialogs and the axis page.
#pragma once

enum extMarkOperType { extMarkIdle = 0, extMarkMarking = 1, extMarkRedLight = 2, extMarkAxisMove = 3 };
