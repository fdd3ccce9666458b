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
#include "elements/bearer_capability.h"
#include "elements/cause.h"
#include "elements/channel_identifier.h"
#include "elements/compatibility.h"
#include "elements/party_numbers.h"
#include "elements/progress_notification.h"
#include "elements/single_octet.h"
#include "elements/subaddresses.h"
#include "elements/text_time_identity.h"
#include "services/cls_facility_ie.h"
#include "x31/cls_header_x31.h"
