/*
 * Derives a card's name, count, lock, position and image from its fields with fallbacks, and
 * manages the copies grouped under it. SameCards holds either a finished list or a range into a
 * shared source. The first access through Copies turns the range into a list and lets the source
 * go. Code that replaces the list must drop the source too, or the next access would overwrite the
 * new list.
 */
#include "model/cards/Card.h"

#include <algorithm>

std::string Card::Card_Full_Name() const {
    if (!player_first_name.empty() && !player_last_name.empty()) return player_first_name + " " + player_last_name;
    return nm;
}

// The result is at least 1, and an explicit count above 1 wins over the ids: card_count 1 with
// three c_ids gives 3, card_count 2 with three gives 2.
int32_t Card::CardCount() const {
    if (card_count > 1) return card_count;
    if (c_ids.size() >= 2) return static_cast<int32_t>(c_ids.size());
    return 1;
}

// The sources are tried in order of precedence. With more than one grouped copy the copies decide
// alone, so if none is locked the result is empty even when this card's own lock_undr is set.
std::string Card::LockedUnder() const {
    if (!locked_c_ids.empty()) return locked_c_ids.front().src_typ;
    if (sameCards.size() > 1) {
        auto locked = std::find_if(sameCards.begin(), sameCards.end(), [](const Card& copy) { return copy.lock_status; });
        return locked == sameCards.end() ? std::string() : locked->lock_undr;
    }
    if (!lock_undr.empty() && lock_undr != "none") return lock_undr;
    return {};
}

bool Card::BookMarked() const { return !bookmarked_c_ids.empty() || bookmarked; }

std::string Card::PlayerPosition() const {
    if (plyrPos == "goalkeeper") return "GK";
    if (plyrPos == "forward") return "FW";
    if (plyrPos == "midfielder") return "MF";
    if (plyrPos == "defender") return "DF";
    return {};
}

const std::string& Card::CardId() const {
    // The id is worked out once and kept, so changing _id or c_id afterwards does not alter the
    // result while cardId is filled.
    if (cardId.empty()) cardId = !_id.empty() ? _id : c_id;
    return cardId;
}

const std::string& Card::ImageURL() const { return img.empty() ? thmb_img : img; }

std::vector<std::string> Card::GetAllPlayerPositions() { return {"GOALKEEPER", "FORWARD", "DEFENDER", "MIDFIELDER"}; }

namespace {

// The fields a grouped copy keeps of its card.
template <class Source>
SameCardInfo CopyFields(Source&& card) {
    SameCardInfo copy;
    // Forwarding the same card repeatedly is sound because each line takes a different member:
    // from an rvalue the strings are moved out, from an lvalue they are copied. A field not listed
    // here does not reach the copy.
    copy.c_id = std::forward<Source>(card).c_id;
    copy.player_first_name = std::forward<Source>(card).player_first_name;
    copy.player_last_name = std::forward<Source>(card).player_last_name;
    copy.nm = std::forward<Source>(card).nm;
    copy.tmId = card.tmId;
    copy.tmNm = std::forward<Source>(card).tmNm;
    copy.plyrPos = std::forward<Source>(card).plyrPos;
    copy.cmId = std::forward<Source>(card).cmId;
    copy.img = std::forward<Source>(card).img;
    copy.thmb_img = std::forward<Source>(card).thmb_img;
    copy.plyrId = card.plyrId;
    copy.mulplr = card.mulplr;
    copy.speed = card.speed;
    copy.skl = card.skl;
    copy.pow = card.pow;
    copy.hnds = card.hnds;
    copy.strn = card.strn;
    copy.powRank = card.powRank;
    copy.haveIt = card.haveIt;
    copy.wishIt = card.wishIt;
    copy.bookmarked = card.bookmarked;
    copy.lock_status = card.lock_status;
    copy.lock_undr = std::forward<Source>(card).lock_undr;
    copy.sNo = card.sNo;
    copy.lmt = std::forward<Source>(card).lmt;
    copy.cDt = std::forward<Source>(card).cDt;
    copy.card_count = card.card_count;
    copy._id = std::forward<Source>(card)._id;
    copy.colId = std::forward<Source>(card).colId;
    // Copies of one catalogue card share its kind: an insert's copies keep
    // the special frame in the copies view.
    copy.typ = card.typ;
    return copy;
}

}  // namespace

SameCardInfo Card::SameCopyOf(const Card& card) { return CopyFields(card); }

SameCards::SameCards(std::initializer_list<SameCardInfo> copies) : copies_(copies) {}

SameCards& SameCards::operator=(List copies) {
    copies_ = std::move(copies);
    source_.reset();
    return *this;
}

SameCards& SameCards::operator=(std::initializer_list<SameCardInfo> copies) { return *this = List(copies); }

// Only the range is stored here, and no card is copied yet. The caller must keep first and count
// within the source's order, since Copies does not check them.
SameCards SameCards::Of(std::shared_ptr<const SameCardsSource> source, uint32_t first, uint32_t count) {
    SameCards same;
    same.source_ = std::move(source);
    same.first_ = first;
    same.count_ = count;
    return same;
}

SameCards::List& SameCards::Copies() const {
    if (source_) {
        List copies;
        copies.reserve(count_);
        // The range runs over order, whose entries index copies: first_ 4 and count_ 3 read
        // order[4] to order[6]. The front copy then carries the group's count, 3.
        for (uint32_t k = 0; k < count_; ++k) copies.push_back(Card::SameCopyOf(source_->copies[source_->order[first_ + k]]));
        if (!copies.empty()) copies.front().card_count = static_cast<int32_t>(count_);
        copies_ = std::move(copies);
        source_.reset();
    }
    return copies_;
}

// Assigning an empty list discards a pending source without building its copies first.
void SameCards::clear() { *this = List(); }

void SameCards::resize(size_t n) { Copies().resize(n); }

void SameCards::reserve(size_t n) { Copies().reserve(n); }

void SameCards::push_back(SameCardInfo copy) { Copies().push_back(std::move(copy)); }

SameCardInfo& SameCards::emplace_back() { return Copies().emplace_back(); }

SameCardInfo Card::SameCopyOf(Card&& card) { return CopyFields(std::move(card)); }

void Card::SetSameCardInfo(const std::vector<Card>& cards) {
    std::vector<SameCardInfo> copies;
    copies.reserve(cards.size());
    for (const Card& card : cards) copies.push_back(SameCopyOf(card));
    sameCards = std::move(copies);
}

std::vector<Card> Card::GetSameCards() const {
    // Raising a negative card_count to 0 matters before the unsigned cast, where -1 would become
    // huge and select every copy. With card_count 5 and three copies, all three are returned, each
    // then marked with 5.
    const size_t count = std::min(sameCards.size(), static_cast<size_t>(std::max(card_count, 0)));
    std::vector<Card> copies(sameCards.begin(), sameCards.begin() + static_cast<std::ptrdiff_t>(count));
    for (Card& copy : copies) copy.card_count = card_count;
    return copies;
}
