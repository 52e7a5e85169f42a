/*
 * Encrypts and decrypts pairs of 32-bit words with RC5. Both constructors lead to setUp, which
 * checks the round count and key, expands the key into a table and marks the object usable last.
 * encrypt and decrypt then walk the data in pairs, reading that table without changing it. Each
 * pair is handled independently, with no chaining, so equal pairs give equal results.
 */
#include "KmRC5.h"

#include "IKmLogConfig.h"
#include "RnProductInfo.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

namespace {

// The constants RC5 defines for 32-bit words; changing either gives different tables and makes
// existing ciphertext unreadable.
constexpr uint32_t kP32 = 0xB7E15163u;
constexpr uint32_t kQ32 = 0x9E3779B9u;

// Rotations by a count taken modulo 32; a count of 0 leaves the word alone.
uint32_t rotl(uint32_t x, uint32_t count)
{
    count &= 31u;
    // Shifting a 32-bit word by 32 is undefined, hence the separate case for 0.
    return count ? (x << count) | (x >> (32u - count)) : x;
}

uint32_t rotr(uint32_t x, uint32_t count)
{
    count &= 31u;
    return count ? (x >> count) | (x << (32u - count)) : x;
}

} // namespace

KmRC5::KmRC5(const unsigned char *key, int rounds)
{
    setUp(key ? QByteArray(reinterpret_cast<const char *>(key), kKeyBytes) : defaultKey(), rounds);
}

KmRC5::KmRC5(const QByteArray &key, int rounds)
{
    setUp(key, rounds);
}

KmRC5::~KmRC5() = default;

void KmRC5::setUp(const QByteArray &key, int rounds)
{
    if (rounds < 0 || rounds > kMaxRounds) {
        IKmLogConfig::Printf("KmRC5: %d rounds refused", rounds);
        return;
    }
    // A longer key is accepted, but only its first 16 bytes count.
    if (key.size() < kKeyBytes) {
        IKmLogConfig::Printf("KmRC5: no key of %d bytes, the cipher does nothing", kKeyBytes);
        return;
    }
    std::memcpy(m_key, key.constData(), kKeyBytes);
    // Must be set before expandKey, which derives the table length from it: 12 rounds need 26
    // words.
    m_rounds = rounds;
    m_tableSize = 2 * rounds + 2;
    m_table.assign(size_t(m_tableSize), 0);
    expandKey(m_key, kKeyBytes, m_table.data());
    m_usable = true;
}

void KmRC5::expandKey(const unsigned char *key, int keyLength, uint32_t *table) const
{
    const int t = 2 * m_rounds + 2;
    if (!key || keyLength < 0 || !table)
        return;
    const int c = std::max(1, (keyLength + 3) / 4);
    std::vector<uint32_t> words(size_t(c), 0);
    // Running backwards loads the bytes little-endian: 01 02 03 04 becomes 0x04030201.
    for (int i = keyLength - 1; i >= 0; --i)
        words[size_t(i / 4)] = (words[size_t(i / 4)] << 8) + key[i];

    table[0] = kP32;
    for (int i = 1; i < t; ++i)
        table[i] = table[i - 1] + kQ32;

    uint32_t a = 0, b = 0;
    int i = 0, j = 0;
    // Three passes over the longer array: 12 rounds and 16 bytes give 3 * max(26, 4) = 78 steps.
    const int steps = 3 * std::max(t, c);
    qDebug("x = %d", c);
    qDebug("mix = %d", steps);
    for (int k = 0; k < steps; ++k) {
        a = table[i] = rotl(table[i] + a + b, 3);
        b = words[size_t(j)] = rotl(words[size_t(j)] + a + b, a + b);
        i = (i + 1) % t;
        j = (j + 1) % c;
    }
}

void KmRC5::encryptBlock(const uint32_t in[2], uint32_t out[2], const uint32_t *table) const
{
    // Both input words are read before any output is written, so in and out may be the same block.
    uint32_t a = in[0] + table[0];
    uint32_t b = in[1] + table[1];
    for (int i = 1; i <= m_rounds; ++i) {
        a = rotl(a ^ b, b) + table[2 * i];
        b = rotl(b ^ a, a) + table[2 * i + 1];
    }
    out[0] = a;
    out[1] = b;
}

void KmRC5::decryptBlock(const uint32_t in[2], uint32_t out[2], const uint32_t *table) const
{
    uint32_t a = in[0];
    uint32_t b = in[1];
    for (int i = m_rounds; i >= 1; --i) {
        // Undoes encryptBlock backwards: b was computed last, from the new a, so it is recovered
        // first.
        b = rotr(b - table[2 * i + 1], a) ^ a;
        a = rotr(a - table[2 * i], b) ^ b;
    }
    out[0] = a - table[0];
    out[1] = b - table[1];
}

void KmRC5::encrypt(const uint32_t *source, uint32_t *destination, int wordCount) const
{
    if (!m_usable || !source || !destination || wordCount <= 0 || wordCount % 2)
        return;
    for (int i = 0; i < wordCount; i += 2)
        encryptBlock(source + i, destination + i, m_table.data());
}

void KmRC5::decrypt(const uint32_t *source, uint32_t *destination, int wordCount) const
{
    if (!m_usable || !source || !destination || wordCount <= 0 || wordCount % 2)
        return;
    for (int i = 0; i < wordCount; i += 2)
        decryptBlock(source + i, destination + i, m_table.data());
}

QByteArray KmRC5::defaultKey()
{
    const QByteArray key = QByteArray::fromHex(RnProductInfo::rc5DefaultKeyHex().toLatin1());
    // Any other length gives an empty key, which setUp refuses.
    return key.size() == kKeyBytes ? key : QByteArray();
}
