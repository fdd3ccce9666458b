#pragma once

// Everything a client of the decoder library uses.

#include "core/binary.h"
#include "core/cls_adress.h"
#include "core/cls_binary_interface.h"
#include "core/cls_control.h"
#include "core/cls_header.h"
#include "core/cls_ie.h"
#include "core/ie_decoder.h"
#include "core/module_state.h"
#include "services/cls_facility_ie.h"
#include "x31/cls_header_x31.h"
