#pragma once

// Everything a client of the vocabulary library uses.

#include "grammar/cls_ss_operation.h"
#include "service/cls_cause_list.h"
#include "service/cls_info_element.h"
#include "service/cls_interface.h"
#include "service/cls_item_list.h"
#include "service/cls_message.h"
#include "service/cls_ss_ident.h"
#include "service/cls_state_group.h"
#include "service/cls_translate.h"
#include "service/dictionary.h"
#include "service/inteface.h"
#include "service/keyed_collection.h"
