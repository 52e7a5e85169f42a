#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// The RC5 block cipher with 32-bit words (64-bit blocks), a chosen number of
// rounds and a 16-byte key. Nothing in the program uses it.
//
// A null key takes the default key of the build (empty unless the build sets
// one); without a usable key, or with a round count outside 0..255, the
// object is inert: encrypt and decrypt leave the destination as it is.
class KmRC5
{
public:
    static constexpr int kKeyBytes = 16;
    static constexpr int kMaxRounds = 255;

    // key: 16 bytes, or null for the default key.
    KmRC5(const unsigned char *key, int rounds);
    // A key of fewer than 16 bytes leaves the object inert.
    KmRC5(const QByteArray &key, int rounds);
    virtual ~KmRC5();
    KmRC5(const KmRC5 &) = delete;
    KmRC5 &operator=(const KmRC5 &) = delete;

    bool isUsable() const { return m_usable; }
    int rounds() const { return m_rounds; }

    // The key expansion of keyLength bytes into the t = 2r + 2 words of table.
    void expandKey(const unsigned char *key, int keyLength, uint32_t *table) const;
    void encryptBlock(const uint32_t in[2], uint32_t out[2], const uint32_t *table) const;
    void decryptBlock(const uint32_t in[2], uint32_t out[2], const uint32_t *table) const;
    // Whole blocks of two words; an odd or zero count, or a null pointer, does nothing.
    void encrypt(const uint32_t *source, uint32_t *destination, int wordCount) const;
    void decrypt(const uint32_t *source, uint32_t *destination, int wordCount) const;

    // The default key of the build as 16 bytes; empty when none is set.
    static QByteArray defaultKey();

private:
    void setUp(const QByteArray &key, int rounds);

    unsigned char m_key[kKeyBytes] = {};
    std::vector<uint32_t> m_table;
    int m_rounds = 0;
    int m_tableSize = 0;
    bool m_usable = false;
};
