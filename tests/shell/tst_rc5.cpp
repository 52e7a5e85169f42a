/*
 * Checks an RC5 cipher class by its results: known vectors in both directions, round trips on one
 * buffer, and refused keys, round counts and arguments. Each test builds a cipher object from a
 * key and a round count, looks at isUsable() and passes arrays of 32-bit words with a word count.
 * A refused call is told by an output buffer that keeps its old values.
 */
#include "KmRC5.h"
#include "KmTestEnv.h"

#include <QtTest>

#include <array>

// One block: two words.
using Block = std::array<uint32_t, 2>;
// Lets QTest carry a Block through a data table; addColumn() and QFETCH need the metatype.
Q_DECLARE_METATYPE(Block)

class TestRC5 : public QObject
{
    Q_OBJECT

private slots:
    // RC5-32/12/16 as published (the paper prints each word's bytes in
    // memory order); each key after the first is made from the ciphertext
    // before it.
    void publishedVectors_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<Block>("plain");
        QTest::addColumn<Block>("cipher");
        QTest::newRow("1") << QByteArray(16, '\0') << Block{0x00000000, 0x00000000} << Block{0xEEDBA521, 0x6D8F4B15};
        // From here on the plaintext is the ciphertext of the row above, here 0xEEDBA521,
        // 0x6D8F4B15 from row 1.
        QTest::newRow("2") << QByteArray::fromHex("915F4619BE41B2516355A50110A9CE91") << Block{0xEEDBA521, 0x6D8F4B15}
                           << Block{0xAC13C0F7, 0x52892B5B};
        QTest::newRow("3") << QByteArray::fromHex("783348E75AEB0F2FD7B169BB8DC16787") << Block{0xAC13C0F7, 0x52892B5B}
                           << Block{0xB7B3422F, 0x92FC6903};
        QTest::newRow("4") << QByteArray::fromHex("DC49DB1375A5584F6485B413B5F12BAF") << Block{0xB7B3422F, 0x92FC6903}
                           << Block{0xB278C165, 0xCC97D184};
        QTest::newRow("5") << QByteArray::fromHex("5269F149D41BA0152497574D7F153125") << Block{0xB278C165, 0xCC97D184}
                           << Block{0x15E444EB, 0x249831DA};
    }
    void publishedVectors()
    {
        QFETCH(QByteArray, key);
        QFETCH(Block, plain);
        QFETCH(Block, cipher);
        KmRC5 rc5(reinterpret_cast<const unsigned char *>(key.constData()), 12);
        QVERIFY(rc5.isUsable());
        Block out{};
        rc5.encrypt(plain.data(), out.data(), 2);
        QCOMPARE(out, cipher);
        Block back{};
        rc5.decrypt(out.data(), back.data(), 2);
        QCOMPARE(back, plain);
    }

    void roundTripInPlaceAndOddCounts()
    {
        const QByteArray key = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        // With 0 rounds RC5 still adds two key words to each block, so the data changes even
        // there; 255 is the largest count RC5 allows.
        for (int rounds : {0, 1, 12, 32, 255}) {
            KmRC5 rc5(key, rounds);
            QVERIFY(rc5.isUsable());
            std::array<uint32_t, 6> data{1, 2, 3, 0xffffffffu, 0, 0x80000000u};
            const auto original = data;
            // Source and destination are the same array: 6 words make 3 blocks, and each must be
            // read before it is overwritten.
            rc5.encrypt(data.data(), data.data(), 6);
            QVERIFY(data != original);
            rc5.decrypt(data.data(), data.data(), 6);
            QCOMPARE(data, original);
        }
        KmRC5 rc5(key, 12);
        std::array<uint32_t, 3> odd{7, 8, 9};
        std::array<uint32_t, 3> target{0, 0, 0};
        rc5.encrypt(odd.data(), target.data(), 3);
        // Three words are a block and a half; the whole call is refused, so not even the first
        // block gets written.
        QCOMPARE(target, (std::array<uint32_t, 3>{0, 0, 0}));
        rc5.encrypt(odd.data(), target.data(), 0);
        rc5.encrypt(nullptr, target.data(), 2);
        rc5.decrypt(odd.data(), nullptr, 2);
        QCOMPARE(target, (std::array<uint32_t, 3>{0, 0, 0}));
    }

    // Nothing usable to work with: the object does nothing at all.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("nullKey");
        QTest::addColumn<int>("rounds");
        QTest::newRow("negative rounds") << QByteArray(16, 'k') << false << -1;
        QTest::newRow("huge rounds") << QByteArray(16, 'k') << false << 1000;
        QTest::newRow("short key") << QByteArray(15, 'k') << false << 12;
        QTest::newRow("empty key") << QByteArray() << false << 12;
        QTest::newRow("null key, no default") << QByteArray() << true << 12;
    }
    void refusals()
    {
        QFETCH(QByteArray, key);
        QFETCH(bool, nullKey);
        QFETCH(int, rounds);
        QVERIFY(KmRC5::defaultKey().isEmpty()); // the test build sets none
        // The cast picks the pointer constructor; the other rows, the empty key among them, go
        // through the QByteArray one.
        KmRC5 rc5 = nullKey ? KmRC5(static_cast<const unsigned char *>(nullptr), rounds) : KmRC5(key, rounds);
        QVERIFY(!rc5.isUsable());
        Block in{1, 2};
        // Starts at values unlike the input and unlike zero, so that a copy, a clearing or a
        // cipher result would show.
        Block out{5, 6};
        rc5.encrypt(in.data(), out.data(), 2);
        QCOMPARE(out, (Block{5, 6}));
        rc5.decrypt(in.data(), out.data(), 2);
        QCOMPARE(out, (Block{5, 6}));
    }
};

KM_TEST_MAIN_CORE(TestRC5)
#include "tst_rc5.moc"
