#pragma once

namespace qm {

// The main-menu items of the member windows: 会员开户 (N92), 会员充值 (N93), 会员资料管理
// (N73), 会员充值管理 (N74), 会员资料查询 (N125), 会员充值查询 (N166), 会员类型 (N50), and
// the member list under the birthday reminder (N64). The POS buttons 【会员开户】,
// 【会员充值】 and 【会员查询】 open the first, second and fifth through the same items.
void registerMemberOpeners();

// A new card without the member list: the list's query is opened on no rows to append to.
void openNewMemberCard();

} // namespace qm
