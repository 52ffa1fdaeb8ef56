#pragma once
// What the Shop tab's widgets share: localised texts, the player's shop
// record and holdings, the price text of a payment item, and the popups the
// widgets open (the odds list of a crate).

#include <cstdint>
#include <string>

#include "Script/Data/CommDefine.h"
#include "Script/Lobby/Shop/UIShopCategory.h"

class GDUserShopInfo;
class UIPopup;
namespace eng {
class DateTime;
}
namespace qlData {
class rtDataItem;
class rtDataItemRandomBox;
}  // namespace qlData

namespace shopui {

std::string L(const std::string& key);
UIPopup* OpenShopPopup(int id);
const GDUserShopInfo* ShopInfo();
// How many of the item the player holds.
int64_t Held(const qlData::rtDataItem* item);
tamrelData::CommDefine::ItemType TypeOf(const qlData::rtDataItem* item);
std::string ItemName(const qlData::rtDataItem* item);
double SecondsUntil(const eng::DateTime& at);
// A money price keeps its cents.
std::string CashText(double price);
// " x" and the price, or the free text for free and ad rows.
std::string PriceText(const qlData::rtDataItem* pay, double price);
std::string GradeText(int32_t grade);
const qlData::rtDataItemRandomBox* BoxOf(const ShopRowRef& row);
// The odds list (popup 134) of the row's random box.
void OpenProbability(const ShopRowRef& row);

}  // namespace shopui
