#pragma once
// A fixed-capacity unsigned integer of a few thousand bits: the exact arithmetic behind
// float_text.h's own conversions (every double, every decimal text that can name one, is an
// integer of at most ~3800 bits once scaled). Header-only like float_text.h; no allocation.

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>

namespace tracery::platform {

class BigUnsigned {
 public:
  // Capacity in 32-bit limbs: 4352 bits.
  static constexpr int kLimbs = 136;

  // The integer `value`.
  explicit BigUnsigned(std::uint64_t value = 0) {
    limb_[0] = static_cast<std::uint32_t>(value);
    limb_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = limb_[1] ? 2 : limb_[0] ? 1 : 0;
  }
  // Copies only the limbs in use (the digit loops copy often).
  BigUnsigned(const BigUnsigned& other) : size_(other.size_) {
    std::memcpy(limb_, other.limb_, sizeof(std::uint32_t) * static_cast<std::size_t>(size_));
  }
  BigUnsigned& operator=(const BigUnsigned& other) {
    size_ = other.size_;
    std::memcpy(limb_, other.limb_, sizeof(std::uint32_t) * static_cast<std::size_t>(size_));
    return *this;
  }

  // Whether the integer is 0.
  bool isZero() const { return size_ == 0; }
  // The number of bits up to the highest one (0 for 0).
  int bitLength() const {
    if (size_ == 0) return 0;
    int bits = 32 * (size_ - 1);
    for (std::uint32_t top = limb_[size_ - 1]; top; top >>= 1) ++bits;
    return bits;
  }
  // Bit `i` (0 the lowest).
  bool bit(int i) const { return i / 32 < size_ && ((limb_[i / 32] >> (i % 32)) & 1u); }
  // Whether every bit below bit `count` is 0.
  bool lowBitsZero(int count) const {
    for (int i = 0; i < size_ && 32 * i < count; ++i) {
      const std::uint32_t mask = count - 32 * i >= 32 ? ~0u : (1u << (count - 32 * i)) - 1u;
      if (limb_[i] & mask) return false;
    }
    return true;
  }

  // *this = *this * factor + addend.
  void mulAdd(std::uint32_t factor, std::uint32_t addend = 0) {
    std::uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
      carry += static_cast<std::uint64_t>(limb_[i]) * factor;
      limb_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry) push(static_cast<std::uint32_t>(carry));
  }
  // *this *= 10^n (n >= 0).
  void mulPow10(int n) {
    for (; n >= 9; n -= 9) mulAdd(1000000000u);
    static constexpr std::uint32_t kSmall[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (n > 0) mulAdd(kSmall[n]);
  }
  // *this <<= bits: whole limbs moved up, then the rest as a multiplication by 2^(bits % 32).
  void shiftLeft(int bits) {
    if (size_ == 0) return;
    const int limbs = bits / 32;
    assert(size_ + limbs <= kLimbs && "BigUnsigned: out of capacity");
    std::memmove(limb_ + limbs, limb_, sizeof(std::uint32_t) * static_cast<std::size_t>(size_));
    std::memset(limb_, 0, sizeof(std::uint32_t) * static_cast<std::size_t>(limbs));
    size_ += limbs;
    mulAdd(1u << (bits % 32));
  }
  // *this >>= bits (the bits shifted out are dropped).
  void shiftRight(int bits) {
    const int limbs = bits / 32, rest = bits % 32;
    if (limbs >= size_) {
      size_ = 0;
      return;
    }
    for (int i = 0; i + limbs < size_; ++i) {
      std::uint32_t v = limb_[i + limbs] >> rest;
      if (rest && i + limbs + 1 < size_) v |= limb_[i + limbs + 1] << (32 - rest);
      limb_[i] = v;
    }
    size_ -= limbs;
    trim();
  }
  // *this += other.
  void add(const BigUnsigned& other) {
    std::uint64_t carry = 0;
    const int n = size_ > other.size_ ? size_ : other.size_;
    for (int i = 0; i < n; ++i) {
      carry += static_cast<std::uint64_t>(i < size_ ? limb_[i] : 0) + (i < other.size_ ? other.limb_[i] : 0);
      limb_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    size_ = n;
    if (carry) push(static_cast<std::uint32_t>(carry));
  }
  // *this -= other, which is not greater.
  void subtract(const BigUnsigned& other) {
    assert(compare(*this, other) >= 0 && "BigUnsigned: negative difference");
    std::int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      borrow += static_cast<std::int64_t>(limb_[i]) - (i < other.size_ ? other.limb_[i] : 0);
      limb_[i] = static_cast<std::uint32_t>(borrow);
      borrow = borrow < 0 ? -1 : 0;
    }
    trim();
  }
  // *this /= divisor; returns the remainder.
  std::uint32_t divide(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      rest = (rest << 32) | limb_[i];
      limb_[i] = static_cast<std::uint32_t>(rest / divisor);
      rest %= divisor;
    }
    trim();
    return static_cast<std::uint32_t>(rest);
  }
  // The decimal digits ("0" for 0), written from the back of a buffer as wide as the most
  // digits the capacity holds.
  std::string decimal() const {
    BigUnsigned rest = *this;
    char digits[kLimbs * 10];  // 32 bits need 10 decimal digits at most
    char* at = digits + sizeof digits;
    do {
      std::uint32_t chunk = rest.divide(1000000000u);
      for (int k = 0; k < 9 && (chunk || !rest.isZero()); ++k, chunk /= 10) *--at = static_cast<char>('0' + chunk % 10);
    } while (!rest.isZero());
    if (at == digits + sizeof digits) *--at = '0';
    return std::string(at, digits + sizeof digits);
  }

  // <0, 0 or >0 as a is less than, equal to or greater than b.
  friend int compare(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
      if (a.limb_[i] != b.limb_[i]) return a.limb_[i] < b.limb_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  void push(std::uint32_t limb) {
    assert(size_ < kLimbs && "BigUnsigned: out of capacity");
    limb_[size_++] = limb;
  }
  void trim() {
    while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
  }

  std::uint32_t limb_[kLimbs];
  int size_;
};

}  // namespace tracery::platform
