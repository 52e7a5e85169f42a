/*
 * Checks two low-level memory helpers: the test whether a byte range is constant data of this
 * program's own image, and blocks mapped in large pages. The first runs once per kind of memory,
 * chosen by number in a data table. The second follows one block through mapping, growing,
 * shrinking and unmapping.
 */
#include "KmImageConstants.h"
#include "KmLargePages.h"
#include "KmTestEnv.h"

#include <QtGlobal>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Pointers and text are both const. A table of addresses may need filling in when the program is
// loaded, yet it has to count as constant.
const char *const kConstantTable[] = {"one", "two"};
char g_writable[16] = "changeable";

} // namespace

class TestLargePages : public QObject
{
    Q_OBJECT
private slots:
    void constantsOfThisImageOnly_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("constant");
        QTest::newRow("a string literal") << 0 << true;
        QTest::newRow("a table of addresses") << 1 << true;
        QTest::newRow("a writable array") << 2 << false;
        QTest::newRow("heap") << 3 << false;
        QTest::newRow("stack") << 4 << false;
        QTest::newRow("a literal of another library") << 5 << false;
        QTest::newRow("a literal's range running out of its image") << 6 << false;
    }
    void constantsOfThisImageOnly()
    {
        QFETCH(int, which);
        QFETCH(bool, constant);
        const KmPlatform::ImageConstants constants;
        const auto heap = std::make_unique<char[]>(16);
        const char stack[16] = "on the stack";
        const char *p = nullptr;
        // Four bytes fit inside every object used below, so only the cases that set their own size
        // test the length.
        size_t size = 4;
        switch (which) {
        case 0:
            p = "a literal";
            break;
        case 1:
            p = reinterpret_cast<const char *>(kConstantTable);
            size = sizeof(kConstantTable);
            break;
        case 2:
            p = g_writable;
            break;
        case 3:
            p = heap.get();
            break;
        case 4:
            p = stack;
            break;
        case 5:
            // The text lies in the Qt library, so the expected false holds when Qt is linked as a
            // shared library.
            p = qVersion();
            break;
        case 6:
            p = "a literal";
            // 2^40 bytes from a literal: the range starts inside the image but ends far beyond it,
            // so checking the start alone would not do. The shift needs a 64-bit size_t.
            size = size_t(1) << 40;
            break;
        }
        QCOMPARE(constants.holds(p, size), constant);
    }

    // A block lies on a large-page boundary, reads as zero, keeps its bytes
    // when it grows (moved or not) and when it shrinks.
    void blocksKeepTheirBytes()
    {
        const size_t page = KmPlatform::kLargePageSize;
        char *block = static_cast<char *>(KmPlatform::mapLargeBlock(2 * page));
        QVERIFY(block);
        QCOMPARE(uintptr_t(block) % page, uintptr_t(0));
        QCOMPARE(block[0], '\0');
        QCOMPARE(block[2 * page - 1], '\0');
        std::memset(block, 'a', 2 * page);

        // Something right after it, so growing may have to move it.
        void *neighbour = KmPlatform::mapLargeBlock(page);
        // The block may have moved, so only the returned address may be used from here on. Bytes 0
        // to 2 * page - 1 are the old ones, and the rest up to 8 * page - 1 is new and zero.
        char *grown = static_cast<char *>(KmPlatform::remapLargeBlock(block, 2 * page, 8 * page));
        QVERIFY(grown);
        QCOMPARE(grown[0], 'a');
        QCOMPARE(grown[2 * page - 1], 'a');
        QCOMPARE(grown[2 * page], '\0');
        QCOMPARE(grown[8 * page - 1], '\0');

        char *shrunk = static_cast<char *>(KmPlatform::remapLargeBlock(grown, 8 * page, page));
        QVERIFY(shrunk);
        QCOMPARE(shrunk[page - 1], 'a');
        // The size passed is the current one, a single page after shrinking, not the 2 or 8 pages
        // the block had earlier.
        KmPlatform::unmapLargeBlock(shrunk, page);
        KmPlatform::unmapLargeBlock(neighbour, page);
    }
};

KM_TEST_MAIN_CORE(TestLargePages)
#include "tst_largepages.moc"
