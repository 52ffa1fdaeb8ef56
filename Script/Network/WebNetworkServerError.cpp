/*
 * Copies reply values into fields by key; m_bTester is filled from "admin", not from its own name.
 */
#include "Script/Network/WebNetworkServerError.h"

void WebNetworkServerError::JsonDecode() {
    GetJsonValue("item_idx", m_nItemIndex);
    GetJsonValue("item_count", m_nItemCount);
}

void GDCheckUser::JsonDecode() { GetJsonValue("userExist", m_bUserExist); }

void GDTestUserCheck::JsonDecode() { GetJsonValue("admin", m_bTester); }
