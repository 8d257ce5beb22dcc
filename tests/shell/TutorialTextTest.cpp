/*
 * Pins the exact texts and numbers behind a tutorial download, from byte counts and remaining time
 * to the progress line, bar and caption, then the choice of a package in an FTP listing and the
 * address built for it. The tests share no state, and the listing parsers yield the same entries
 * the package search takes.
 */
#include "shell/Tutorials.h"

#include <gtest/gtest.h>

using namespace kelvor;

TEST(DownloadTexts, ByteCounts)
{
    // The unit is picked before rounding: 1048575 bytes are 1023.999 KB, so they read 1024KB, not
    // 1MB. Whole values show no decimal.
    const QList<QPair<qint64, QString>> cases = {
        {0, QStringLiteral("0B")},
        {1023, QStringLiteral("1023B")},
        {1024, QStringLiteral("1KB")},
        {1536, QStringLiteral("1.5KB")},
        {1048575, QStringLiteral("1024KB")},
        {1048576, QStringLiteral("1MB")},
        {1024 * 1024 * 3 + 1024 * 1024 / 4, QStringLiteral("3.3MB")}, // 3.25 rounds away from zero
        {1073741824LL * 3 / 2, QStringLiteral("1.5GB")},
        {1073741824LL * 5000, QStringLiteral("5000GB")},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(FormatByteCount(bytes), text) << bytes;
}

TEST(DownloadTexts, RemainingTimes)
{
    // Zero hours or minutes are left out, but seconds always stay, so 3600 gives 1时0秒 with no
    // minutes between.
    const QList<QPair<qint64, QString>> cases = {
        {3600 + 2 * 60 + 5, QStringLiteral("1时2分5秒")},
        {2 * 60 + 5, QStringLiteral("2分5秒")},
        {2 * 60, QStringLiteral("2分0秒")},
        {3600, QStringLiteral("1时0秒")},
        {59, QStringLiteral("59秒")},
        {0, QStringLiteral("0秒")},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(FormatRemainingTime(seconds), text) << seconds;
}

TEST(DownloadTexts, ProgressLine)
{
    // 1 MB of 3 MB at 1536 B/s now, 1024 B/s on average: 2048 s to go.
    EXPECT_EQ(DownloadProgressText(1048576, 3 * 1048576, 1536, 1024),
              QStringLiteral("1MB/3MB (1KB/s) 剩余时间:34分8秒"));
    // The speed shown is the current one in whole KB, so 500 B/s reads 0KB/s; the time left uses
    // the average, 512 bytes at 512 B/s being 1 second.
    EXPECT_EQ(DownloadProgressText(1536, 2048, 500, 512), QStringLiteral("1.5KB/2KB (0KB/s) 剩余时间:1秒"));
    // A current speed of 0 reads as an interrupted download, although the average would still give
    // a time.
    EXPECT_EQ(DownloadProgressText(1536, 2048, 0, 512), QStringLiteral("1.5KB/2KB (0KB/s) 剩余时间:下载中断,未知时间"));
    EXPECT_EQ(DownloadProgressText(0, 0, 100, 0), QStringLiteral("0B/0B (0KB/s) 剩余时间:未知时间"));
    EXPECT_EQ(DownloadProgressText(3000, 2048, 100, 100), QStringLiteral("2.9KB/2KB (0KB/s) 剩余时间:0秒"));

    EXPECT_EQ(AverageSpeed(10000, 999), 0) << "no whole second yet";
    EXPECT_EQ(AverageSpeed(10000, 3000), 3333);
    EXPECT_EQ(AverageSpeed(10, 4999), 2); // 2.5 to the nearest tenth, fraction dropped
    EXPECT_EQ(AverageSpeed(0, 5000), 0);
}

TEST(DownloadTexts, ProgressBar)
{
    EXPECT_EQ(ProgressBarWidth(0, 1000), 0);
    EXPECT_EQ(ProgressBarWidth(500, 1000), 191);
    EXPECT_EQ(ProgressBarWidth(1000, 1000), 382);
    EXPECT_EQ(ProgressBarWidth(1, 3), 127);
    EXPECT_EQ(ProgressBarWidth(2000, 1000), 382);
    EXPECT_EQ(ProgressBarWidth(500, 0), 0) << "no size, no bar";
    // These sizes exceed 32 bits, so half the bar comes out only with wider arithmetic.
    EXPECT_EQ(ProgressBarWidth(5'000'000'000LL, 10'000'000'000LL), 191);
}

TEST(DownloadTexts, CaptionCyclesOneToEightSquares)
{
    QString caption;
    QStringList seen;
    for (int tick = 0; tick < 10; ++tick) {
        // Each result is fed back in, so the caption itself carries the count: empty text gives
        // one square, and the ninth tick starts again at one.
        caption = NextDownloadCaption(caption);
        seen << QString::number(caption.count(QChar(0x25A0)));
    }
    EXPECT_EQ(seen.join(QLatin1Char(',')), QStringLiteral("1,2,3,4,5,6,7,8,1,2"));
    EXPECT_TRUE(caption.startsWith(QStringLiteral("正在下载：")));
    EXPECT_EQ(NextDownloadCaption(QStringLiteral("正在下载：")), QStringLiteral("正在下载：■"));
    EXPECT_EQ(NextDownloadCaption(QStringLiteral("别的")), QStringLiteral("别的"));
}

TEST(TutorialPackage, FirstEntryHoldingTutvidWins)
{
    const QList<FtpEntry> entries = {
        {QStringLiteral("readme.txt"), "readme.txt", 10},
        {QStringLiteral("new-TUTVID-2.zip"), "new-TUTVID-2.zip", 200},
        {QStringLiteral("TUTVID.zip"), "TUTVID.zip", 300},
    };
    const auto found = FindTutorialPackage(entries);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, QStringLiteral("new-TUTVID-2.zip"));
    EXPECT_EQ(found->size, 200);
    // The search is case-sensitive, so a lower-case tutvid gives no package.
    EXPECT_FALSE(FindTutorialPackage({entries.first(), {QStringLiteral("tutvid.zip"), "tutvid.zip", 1}}));
}

TEST(TutorialPackage, ListingsOfBothKinds)
{
    // Only type=file lines become entries, so the folder is dropped despite its TUTVID. Fact names
    // and values match in either case, and the file name keeps its inner spaces.
    const QByteArray mlsd = "type=cdir;perm=el; .\r\n"
                            "modify=20240101;perm=r;size=6;type=file;unique=1; a TUTVID b.zip\r\n"
                            "type=dir;perm=el; TUTVIDfolder\r\n"
                            "Type=File;Size=5000000000; big.bin\r\n";
    const QList<FtpEntry> fromMlsd = {{QStringLiteral("a TUTVID b.zip"), "a TUTVID b.zip", 6},
                                      {QStringLiteral("big.bin"), "big.bin", 5000000000LL}};
    EXPECT_EQ(parseMlsdListing(mlsd), fromMlsd);

    // The folder line and the total line must both be skipped, and the name runs to the line end,
    // spaces included.
    const QByteArray unixListing = "drwxr-xr-x   2 root root     4096 Jan  1 10:00 TUTVIDdir\r\n"
                            "-rw-r--r--   1 root root  1234567 Jan  1  2024 视频TUTVID 1.zip\r\n"
                            "total 3\r\n";
    const QList<FtpEntry> fromList = {{QStringLiteral("视频TUTVID 1.zip"), QStringLiteral("视频TUTVID 1.zip").toUtf8(), 1234567}};
    EXPECT_EQ(parseUnixListing(unixListing), fromList);
}

TEST(TutorialPackage, AddressesAreEncoded)
{
    FtpAccount account{QStringLiteral("ftp.example.org"), QStringLiteral("u"), QStringLiteral("p"), 2121};
    // An unescaped # would start a URL fragment and cut the name short. The account's u and p stay
    // out of the address.
    EXPECT_EQ(ftpFileAddress(account, "a TUTVID#1.zip"), QStringLiteral("ftp://ftp.example.org:2121/a%20TUTVID%231.zip"));
    EXPECT_EQ(ftpTopFolderAddress(account), QStringLiteral("ftp://ftp.example.org:2121/"));
    account.host.clear();
    EXPECT_TRUE(ftpFileAddress(account, "x.zip").isEmpty());
    account.host = QStringLiteral("bad host/name");
    EXPECT_TRUE(ftpTopFolderAddress(account).isEmpty());
}
