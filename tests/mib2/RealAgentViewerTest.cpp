// The MIB-II viewers and the system information against net-snmp's own
// agent, started on a free loopback port with a configuration of the test's
// own: what each lists is what snmpwalk / snmpget of the same objects gives,
// formatted by the viewer's rules. Skipped where snmpd is not installed.
#include "features/agent_tools/CIPAddrTable.h"
#include "features/agent_tools/CIntfList.h"
#include "features/agent_tools/CSnmpDevIden.h"
#include "features/agent_tools/CTcpPortInfo.h"
#include "features/agent_tools/CUdpPortInfo.h"
#include "resources/mib2.h"
#include "resources/sysinfo.h"
#include "support/BoundChild.h"
#include "support/FeatureDialogTest.h"

#include "common/CListCtrlEx.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace mib2_test {

namespace {

// Both tools must be executable, or SetUp skips the test.
const char* const kSnmpd = "/usr/sbin/snmpd";
// Written into snmpd.conf as the read-only community and also set as the application's read and
// write community, so both sides agree.
const char* const kCommunity = "realagent";

// A free UDP (or TCP) port of the loopback address, and the socket holding
// it when `keep` (a TCP listener), else closed.
int LoopbackPort(int type, int* keep = nullptr)
{
    // Binding to port 0 lets the kernel pick a free port, and getsockname reads which one it
    // chose. The function returns 0 if the socket or the bind fails.
    const int fd = socket(AF_INET, type, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return 0;
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // With `keep`, the socket listens, so the port appears in the agent's TCP table in listen
    // state until the caller closes it.
    if (keep != nullptr) {
        listen(fd, 1);
        *keep = fd;
    } else {
        close(fd);
    }
    // sin_port is in network byte order.
    return ntohs(addr.sin_port);
}

// The lines a command prints.
std::vector<std::string> Output(const std::string& command)
{
    std::vector<std::string> lines;
    // popen runs the command through the shell, so the "MIBS=" prefix and "2>/dev/null" take
    // effect.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return lines;
    char buffer[1024];
    // fgets reads at most 1023 characters at a time, so a longer output line arrives as more than
    // one entry.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        // A quoted string value.
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
            line = line.substr(1, line.size() - 2);
        lines.push_back(line);
    }
    pclose(pipe);
    return lines;
}

class RealAgentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here still runs TearDown, which then finds pid at -1 and dir empty and does
        // nothing.
        if (access(kSnmpd, X_OK) != 0 || access("/usr/bin/snmpwalk", X_OK) != 0)
            GTEST_SKIP() << "net-snmp's snmpd and snmpwalk are not installed";
        EnsureApplication();
        // The directory is named by process id, so test processes running side by side use
        // separate directories.
        dir = std::filesystem::temp_directory_path() / ("korvel-snmpd-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        port = LoopbackPort(SOCK_DGRAM);
        ASSERT_NE(port, 0);
        host = "127.0.0.1:" + std::to_string(port);
        const std::string conf = (dir / "snmpd.conf").string();
        // The agent listens only on the chosen loopback port and answers the community only from
        // 127.0.0.1. The sysname value is the one the Name field is checked against.
        std::ofstream(conf) << "agentaddress udp:" << host << "\n"
                            << "rocommunity " << kCommunity << " 127.0.0.1\n"
                            << "sysname realagent-test\n"
                            << "syslocation Test bench 4\n"
                            << "syscontact nobody\n";
        // HOME and SNMP_PERSISTENT_DIR point inside dir, so anything snmpd writes stays there and
        // TearDown removes it. An empty MIBS together with "-M /nonexistent -m ''" loads no MIB
        // files.
        const std::string persistent = "SNMP_PERSISTENT_DIR=" + (dir / "persist").string();
        std::vector<std::string> env{persistent, "MIBS=", "HOME=" + dir.string()};
        std::vector<char*> envp;
        // envp points into the strings in env, so env must stay alive until the spawn.
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        // "-f" keeps snmpd in the foreground, so pid is snmpd's own process and TearDown's kill
        // and waitpid reach it. "-C" with "-c" reads only this configuration.
        std::vector<std::string> args{
            kSnmpd, "-f",           "-C", "-c", conf, "-Lf", (dir / "log").string(), "-r", "-p", (dir / "pid").string(),
            "-M",   "/nonexistent", "-m", ""};
        // Bound to the test, its output to its own log (-Lf), never the test's.
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        pid = support_child::SpawnBoundChild(args, null, envp.data());
        if (null >= 0)
            close(null);
        ASSERT_GT(pid, 0);
        // Ready once it answers.
        bool up = false;
        // The loop makes up to 100 tries 100 ms apart. Each walk can itself wait up to about 4 s
        // (-t 2 with one retry).
        for (int i = 0; i < 100 && !up; ++i) {
            // This walks the subtree whose ".0" instance is later compared with the Name field.
            up = !Walk("1.3.6.1.2.1.1.5").empty();
            if (!up)
                usleep(100000);
        }
        ASSERT_TRUE(up) << "snmpd did not answer on " << host;
        // These settings point the application's SNMP at the agent. Version "1" matches the -v1
        // used by snmpwalk and snmpget.
        g_strDeviceIP = host;
        g_strSnmpVersion = "1";
        g_strReadCommunity = kCommunity;
        g_strWriteCommunity = kCommunity;
        g_strTimeout = "3000";
    }
    void TearDown() override
    {
        // waitpid reaps the agent after SIGTERM, so no zombie process outlives the test.
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
        // The error_code overload makes a cleanup failure silent instead of throwing from
        // TearDown.
        if (!dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
    // snmpwalk / snmpget of one object, the values only, numbers as numbers.
    std::vector<std::string> Walk(const std::string& oid) const
    {
        // "-Oqven" prints values only, with enums and OIDs as numbers, so status values arrive in
        // the raw form that FormatColumn takes.
        return Output("MIBS= snmpwalk -M /nonexistent -v1 -c " + std::string(kCommunity) + " -Oqven -t 2 -r 1 " + host +
                      " " + oid + " 2>/dev/null");
    }
    std::string Get(const std::string& oid) const
    {
        // The extra "t" prints TimeTicks as a bare number, which atoll can read for the uptime.
        const auto lines = Output("MIBS= snmpget -M /nonexistent -v1 -c " + std::string(kCommunity) +
                                  " -Oqvent -t 2 -r 1 " + host + " " + oid + " 2>/dev/null");
        // An empty string means no answer or no such object.
        return lines.empty() ? std::string() : lines[0];
    }
    template <class Dialog> std::vector<std::string> ViewerRows(int listId, int refreshId, int columns)
    {
        std::vector<std::string> rows;
        Dialog dialog;
        RunModal<Dialog>(dialog, [&](Dialog& d) {
            // EXPECT rather than ASSERT, so rows are still collected after a timeout and the
            // caller's comparison reports the difference.
            EXPECT_TRUE(
                Pump([&] { return Enabled(d, refreshId) && Item<CListCtrlEx>(d, listId).GetItemCount() > 0; }, 20000));
            rows = ListRows(d, listId, columns);
        });
        return rows;
    }

    std::filesystem::path dir;
    int port = 0;
    std::string host;
    // -1 means no agent was started, and TearDown skips the kill.
    pid_t pid = -1;
};

} // namespace

TEST_F(RealAgentTest, InterfaceAndIpViewersListWhatSnmpwalkGives)
{
    // The three columns are walked separately and lined up by position; the size checks make sure
    // the rows match up.
    const auto index = Walk("1.3.6.1.2.1.2.2.1.1");
    const auto status = Walk("1.3.6.1.2.1.2.2.1.8");
    const auto speed = Walk("1.3.6.1.2.1.2.2.1.5");
    ASSERT_FALSE(index.empty());
    ASSERT_EQ(index.size(), status.size());
    ASSERT_EQ(index.size(), speed.size());
    // The expected text uses the viewer's own FormatColumn, so the test checks what the viewer
    // read, not how it formats.
    CIntfList format;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < index.size(); ++i)
        expected.push_back(index[i] + "|" + format.FormatColumn(1, status[i]) + "|" + format.FormatColumn(2, speed[i]));
    EXPECT_EQ((ViewerRows<CIntfList>(IDC_INTF_LIST, IDC_INTF_REFRESH, 3)), expected);

    const auto address = Walk("1.3.6.1.2.1.4.20.1.1");
    const auto mask = Walk("1.3.6.1.2.1.4.20.1.3");
    ASSERT_FALSE(address.empty());
    ASSERT_EQ(address.size(), mask.size());
    expected.clear();
    for (std::size_t i = 0; i < address.size(); ++i)
        expected.push_back(address[i] + "|" + mask[i]);
    EXPECT_EQ((ViewerRows<CIPAddrTable>(IDC_IPADDR_LIST, IDC_IPADDR_REFRESH, 2)), expected);
}

TEST_F(RealAgentTest, TcpViewerShowsAListenerAndUdpViewerTheAgentsPort)
{
    int listener = -1;
    const int tcpPort = LoopbackPort(SOCK_STREAM, &listener);
    ASSERT_NE(tcpPort, 0);
    const auto tcp = ViewerRows<CTcpPortInfo>(IDC_TCPINFO_LIST, IDC_TCPINFO_REFRESH, 5);
    close(listener);
    const std::string want = std::to_string(tcpPort) + "|127.0.0.1|0.0.0.0|0|listen";
    EXPECT_NE(std::find(tcp.begin(), tcp.end(), want), tcp.end()) << want;

    const auto udp = ViewerRows<CUdpPortInfo>(IDC_UDPINFO_LIST, IDC_UDPINFO_REFRESH, 2);
    const std::string agent = std::to_string(port) + "|127.0.0.1";
    EXPECT_NE(std::find(udp.begin(), udp.end(), agent), udp.end()) << agent;
}

TEST_F(RealAgentTest, SystemInformationMatchesSnmpget)
{
    CSnmpDevIden dialog;
    RunModal<CSnmpDevIden>(dialog, [&](CSnmpDevIden& d) {
        ASSERT_TRUE(Pump([&] { return Enabled(d, IDC_SYSINFO_APPLY); }, 15000));
        EXPECT_EQ(d.GetDlgItem(IDC_SYSINFO_DESCRIPTION)->GetWindowText(), Get("1.3.6.1.2.1.1.1.0"));
        std::string oid = Get("1.3.6.1.2.1.1.2.0");
        // The numeric OID output starts with a dot, which the dialog does not show.
        if (!oid.empty() && oid[0] == '.')
            oid.erase(0, 1);
        EXPECT_EQ(d.GetDlgItem(IDC_SYSINFO_OBJECT_ID)->GetWindowText(), oid);
        EXPECT_EQ(d.GetDlgItem(IDC_SYSINFO_NAME)->GetWindowText(), "realagent-test");
        EXPECT_EQ(d.GetDlgItem(IDC_SYSINFO_NAME)->GetWindowText(), Get("1.3.6.1.2.1.1.5.0"));
        EXPECT_EQ(d.GetDlgItem(IDC_SYSINFO_LOCATION)->GetWindowText(), Get("1.3.6.1.2.1.1.6.0"));
        // The uptime within a minute of the agent's.
        const std::string ticks = Get("1.3.6.1.2.1.1.3.0");
        ASSERT_FALSE(ticks.empty());
        const long long now = std::atoll(ticks.c_str());
        const std::string shown = d.GetDlgItem(IDC_SYSINFO_UPTIME)->GetWindowText();
        // The shown uptime is accepted if it matches the agent's current ticks or those 6000 ticks
        // (60 s at 100 per second) earlier. For example, with now = 123456 the earlier value is
        // 117456. The earlier value is tried only when now ≥ 6000, so it never goes below zero.
        const bool close = shown == CSnmpDevIden::UptimeText(std::to_string(now)) ||
                           (now >= 6000 && shown == CSnmpDevIden::UptimeText(std::to_string(now - 6000)));
        EXPECT_TRUE(close) << shown << " against " << now << " ticks";
    });
}

} // namespace mib2_test
