// The simulated switch, checked with net-snmp's command-line tools (a peer
// nobody here wrote) and with the SNMP library.
#include "platform/snmp/CSnmpTable.h"
#include "platform/snmp/CSnmpV1.h"
#include "platform/snmp/CSnmpV3.h"
#include "platform/snmp/KorvelMib.h"
#include "tests/support/SimulatorFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace sim_test {

namespace {

// Runs a command and returns what it printed on standard output.
std::string RunTool(const std::string& command)
{
    std::string out;
    // Standard error goes to /dev/null, so a tool that fails or times out yields whatever it
    // printed on standard output, often the empty string. If popen itself fails, the result is
    // also empty.
    FILE* pipe = popen(("MIBS= " + command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return out;
    char buf[4096];
    // The loop copies the output in chunks of up to 4096 bytes and stops when fread returns 0,
    // which happens at end of file or on a read error.
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    // pclose waits for the command to end. Its exit status is discarded, so callers judge success
    // by the text alone.
    pclose(pipe);
    return out;
}

bool HaveTools()
{
    // Only these fixed paths are checked, so tools installed elsewhere still make the peer test
    // skip.
    return access("/usr/bin/snmpwalk", X_OK) == 0 && access("/usr/bin/snmpget", X_OK) == 0 &&
           access("/usr/bin/snmpset", X_OK) == 0;
}

// OID -> TYPE|VALUE of every object line of a data file.
std::map<std::string, std::string> DataObjects(const std::string& path)
{
    // Blank lines and lines starting with '#' (directives included) are skipped. A later line with
    // the same OID replaces the earlier one.
    std::map<std::string, std::string> objects;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        // The key is the text before the first bar and the value is everything after it, so
        // "1.3.6.1.2.1.1.5.0|4|x" maps to "4|x".
        size_t bar = line.find('|');
        objects[line.substr(0, bar)] = line.substr(bar + 1);
    }
    return objects;
}

std::string Temp(const std::string& content)
{
    char name[] = "/tmp/korvel-sim-data-XXXXXX";
    // mkstemp replaces the XXXXXX with a unique suffix and creates the file. The caller removes it
    // once the simulator has read it.
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    close(fd);
    return name;
}

TEST(SimulatorPeer, NetSnmpToolsAgreeWithTheDataFile)
{
    if (!HaveTools())
        GTEST_SKIP() << "net-snmp's command-line tools are not installed";
    KorvelSimulator sim;
    ASSERT_TRUE(sim.Running());
    const std::string host = sim.Host();

    // Every object of the maker's MIB, in order, with its value.
    auto data = DataObjects(KorvelSimulator::BaseData());
    std::map<std::string, std::string> expected;
    // Only objects whose OID starts with the enterprise prefix plus a dot are kept, so the walk
    // below, rooted there, must return exactly these.
    for (const auto& [oid, typeValue] : data)
        if (oid.rfind(std::string(korvelEnterprise) + ".", 0) == 0)
            expected[oid] = typeValue;
    // With -On the tool prints numeric OIDs with a leading dot, with -Oq it separates value from
    // OID by one space without a type, and with -Oe it prints enumerations as numbers.
    std::istringstream walk(RunTool("snmpwalk -v1 -c mirtle -On -Oq -Oe " + host + " " + korvelEnterprise));
    size_t count = 0;
    for (std::string line; std::getline(walk, line);) {
        if (line.empty() || line[0] != '.')
            continue; // "End of MIB"
        ++count;
        // The substring starts at 1 to drop the leading dot, and its length stops it before the
        // first space.
        std::string oid = line.substr(1, line.find(' ') - 1);
        std::string value = line.substr(line.find(' ') + 1);
        ASSERT_TRUE(expected.count(oid)) << line;
        const std::string& typeValue = expected[oid];
        std::string want = typeValue.substr(typeValue.find('|') + 1);
        // String objects (type 4) are printed quoted by the tool, so the expected value gets
        // quotes too.
        if (typeValue.rfind("4|", 0) == 0)
            want = "\"" + want + "\"";
        // Objects typed 4x are stored as hex digits, which the tool prints in its own form, so
        // only their presence and count are checked.
        if (typeValue.rfind("4x|", 0) != 0) {
            EXPECT_EQ(value, want) << oid;
        }
    }
    // Together with the membership check above, an equal count means every object was walked,
    // assuming each appeared once.
    EXPECT_EQ(count, expected.size());

    // SNMPv3 with authentication and privacy.
    EXPECT_EQ(
        RunTool("snmpget -Oqv -v3 -l authPriv -u korvel-sha-des -a SHA -A sha-auth-pass -x DES -X sha-priv-pass " +
                host + " 1.3.6.1.2.1.1.5.0"),
        "\"korvel-switch\"\n");
    EXPECT_EQ(
        RunTool("snmpget -Oqv -v3 -l authNoPriv -u korvel-md5 -a MD5 -A md5-auth-pass " + host + " 1.3.6.1.2.1.1.6.0"),
        "\"Lab rack 1\"\n");
    // With a one-second time-out and no retries, the wrong password has to produce no output at
    // all rather than a value.
    EXPECT_EQ(RunTool("snmpget -Oqv -v3 -l authNoPriv -u korvel-md5 -a MD5 -A wrong-password -t 1 -r 0 " + host +
                      " 1.3.6.1.2.1.1.6.0"),
              "");

    // SNMPv2c SET, and its error statuses.
    RunTool("snmpset -v2c -c quenbor " + host + " 1.3.6.1.2.1.1.6.0 s 'Row 9'");
    EXPECT_EQ(sim.Get("1.3.6.1.2.1.1.6.0"), "Row 9");
    // A write to sysDescr with the write community must be refused: the value keeps its data-file
    // text.
    RunTool("snmpset -v2c -c quenbor " + host + " 1.3.6.1.2.1.1.1.0 s x");
    EXPECT_EQ(sim.Get("1.3.6.1.2.1.1.1.0").substr(0, 6), "Korvel");
    // The read community cannot write.
    RunTool("snmpset -v2c -c mirtle " + host + " 1.3.6.1.2.1.1.6.0 s other");
    EXPECT_EQ(sim.Get("1.3.6.1.2.1.1.6.0"), "Row 9");
}

// Sends one SET holding every binding in b, as v1 with the write community when version is 1 and
// as v3 user korvel-sha otherwise. It returns the response's error status, or -1 when no response
// arrived within 2000 ms.
int SetStatus(const KorvelSimulator& sim, int version, const std::vector<std::tuple<std::string, int, std::string>>& b)
{
    std::unique_ptr<CSnmp> request;
    if (version == 1) {
        auto v1 = std::make_unique<CSnmpV1>(SnmpPduSet);
        v1->setCommunity("quenbor");
        request = std::move(v1);
    } else {
        auto v3 = std::make_unique<CSnmpV3>(SnmpPduSet);
        v3->setUserName("korvel-sha");
        v3->setMsgFlags(1);
        v3->setAuthArith(1);
        v3->setAuthPwd("sha-auth-pass", 13);
        request = std::move(v3);
    }
    for (const auto& [oid, type, value] : b)
        request->addValue(oid.c_str(), type, value.c_str());
    CSnmp* raw = nullptr;
    if (request->send(sim.Host().c_str(), raw, 2000) != SnmpStatusOk)
        return -1;
    int status = 0, index = 0;
    // The error index is read but ignored. Callers compare only the status, where 0 means every
    // binding was accepted.
    raw->getError(&status, &index);
    delete raw;
    return status;
}

TEST(SimulatorRows, RowStatusCreatesAndDestroysRows)
{
    KorvelSimulator sim;
    ASSERT_TRUE(sim.Running());
    // These are column 1 (name) and column 5 (status) of one table, indexed by the suffix added in
    // each request (10, 20, 30, 40).
    const std::string name = KorvelOid("10.76.19.1.7.6.1.1");
    const std::string status = KorvelOid("10.76.19.1.7.6.1.5");

    // createAndGo with a value of its own: active at once.
    EXPECT_EQ(SetStatus(sim, 3, {{status + ".10", SnmpValueInteger, "4"}, {name + ".10", SnmpValueOctetString, "lab"}}),
              0);
    // RowStatus 1 (active) shows the createAndGo took effect in the same request that set the
    // name.
    EXPECT_EQ(sim.Get(status + ".10"), "1");
    EXPECT_EQ(sim.Get(name + ".10"), "lab");
    // createAndWait takes the template's values, active activates.
    EXPECT_EQ(SetStatus(sim, 1, {{status + ".20", SnmpValueInteger, "5"}}), 0);
    // RowStatus 2 (notInService) is where createAndWait leaves the row until it is set to 1.
    EXPECT_EQ(sim.Get(status + ".20"), "2");
    EXPECT_EQ(sim.Get(name + ".20"), "");
    EXPECT_EQ(SetStatus(sim, 1, {{status + ".20", SnmpValueInteger, "1"}}), 0);
    EXPECT_EQ(sim.Get(status + ".20"), "1");
    // A row that exists cannot be created again.
    EXPECT_EQ(SetStatus(sim, 3, {{status + ".10", SnmpValueInteger, "4"}}), 12);
    EXPECT_EQ(SetStatus(sim, 1, {{status + ".10", SnmpValueInteger, "5"}}), 3);
    // A column of a row that does not exist cannot be created on its own.
    EXPECT_EQ(SetStatus(sim, 3, {{name + ".30", SnmpValueOctetString, "x"}}), 11);
    EXPECT_EQ(SetStatus(sim, 3, {{status + ".30", SnmpValueInteger, "9"}}), 10);
    // destroy removes the whole row.
    EXPECT_EQ(SetStatus(sim, 1, {{status + ".10", SnmpValueInteger, "6"}}), 0);
    EXPECT_FALSE(sim.Has(status + ".10"));
    EXPECT_FALSE(sim.Has(name + ".10"));
    EXPECT_TRUE(sim.Has(name + ".20"));
    // A failing binding takes the row creation of the same request with it.
    EXPECT_EQ(
        SetStatus(sim, 3, {{status + ".40", SnmpValueInteger, "4"}, {"1.3.6.1.2.1.1.3.0", SnmpValueInteger, "1"}}), 17);
    EXPECT_FALSE(sim.Has(status + ".40"));
}

TEST(SimulatorData, ServesObjectsOutsideOneThreeAndReadsDirectives)
{
    // The fragment places objects under 1.0, a read-only subtree, a hex-typed string and an SNMPv3
    // user defined by a directive.
    std::string extra = Temp("# LLDP lives under 1.0.8802\n"
                             "1.0.8802.1.1.2.1.1.1.0|2|30\n"
                             "1.0.8802.1.1.2.1.1.2.0|2|4\n"
                             "#@readonly 1.0.8802.1.1.2.1.1.2\n"
                             "1.3.6.1.4.1.32473.99.5.0|4x|414243\n"
                             "#@user extra-user:SHA:extra-password\n");
    KorvelSimulator sim({KorvelSimulator::BaseData(), extra}, {"--user", "cli-user:MD5:cli-password:DES:cli-privacy"});
    // The file is removed right after construction, so the gets below succeed only if the
    // simulator loaded it at start-up.
    std::remove(extra.c_str());
    ASSERT_TRUE(sim.Running());
    EXPECT_EQ(sim.Get("1.0.8802.1.1.2.1.1.1.0"), "30");
    EXPECT_EQ(sim.Get("1.3.6.1.4.1.32473.99.5.0"), "ABC");
    EXPECT_EQ(sim.Set("1.0.8802.1.1.2.1.1.1.0", SnmpValueInteger, "60"), 0);
    // The object under the #@readonly directive refuses writes with status 4, while its neighbour
    // at .1.0 accepts them.
    EXPECT_EQ(sim.Set("1.0.8802.1.1.2.1.1.2.0", SnmpValueInteger, "6"), 4);

    // A walk from 1.0 passes on into 1.3.
    CSnmpV1 request(SnmpPduGetNext);
    request.setCommunity("mirtle");
    request.addValue("1.0", SnmpValueNull);
    CSnmp* raw = nullptr;
    // A GETNEXT from "1.0" must return the first object of the 1.0 data.
    ASSERT_EQ(request.send(sim.Host().c_str(), raw, 2000), SnmpStatusOk);
    char* oid = nullptr;
    raw->getOid(0, &oid);
    EXPECT_STREQ(oid, "1.0.8802.1.1.2.1.1.1.0");
    delete raw;
    CSnmpV1 after(SnmpPduGetNext);
    after.setCommunity("mirtle");
    after.addValue("1.0.8802.1.1.2.1.1.2.0", SnmpValueNull);
    // The next object after the last 1.0.8802 entry is the first one under 1.3, so the walk
    // crosses subtrees without a gap.
    ASSERT_EQ(after.send(sim.Host().c_str(), raw, 2000), SnmpStatusOk);
    raw->getOid(0, &oid);
    EXPECT_STREQ(oid, "1.3.6.1.2.1.1.1.0");
    delete raw;

    // Users from a data file and from the command line.
    for (auto [user, flags, auth, pass, privPass] :
         {std::tuple<const char*, int, int, const char*, const char*>{"extra-user", 1, 1, "extra-password", ""},
          {"cli-user", 3, 0, "cli-password", "cli-privacy"}}) {
        CSnmpV3 v3(SnmpPduGet);
        v3.setUserName(user);
        v3.setMsgFlags(flags);
        v3.setAuthArith(auth);
        v3.setAuthPwd(pass, static_cast<int>(strlen(pass)));
        v3.setPriArith(0);
        v3.setPriPwd(privPass, static_cast<int>(strlen(privPass)));
        v3.addValue("1.3.6.1.2.1.1.5.0", SnmpValueNull);
        ASSERT_EQ(v3.send(sim.Host().c_str(), raw, 2000), SnmpStatusOk) << user;
        delete raw;
    }
}

TEST(SimulatorLog, OneLinePerRequestInOrder)
{
    KorvelSimulator sim;
    ASSERT_TRUE(sim.Running());
    // Each call sends one request, so the log must hold three lines in call order.
    sim.Get("1.3.6.1.2.1.1.5.0");
    sim.Set("1.3.6.1.2.1.1.6.0", SnmpValueOctetString, "two words");
    sim.Set(KorvelOid("10.76.19.1.1.9.0"), SnmpValueInteger, "1");
    auto lines = sim.LogLines();
    ASSERT_EQ(lines.size(), 3U);
    // A log line has tab-separated fields for operation, version and community, then
    // OID|type|value. The GET carries no value.
    EXPECT_EQ(lines[0], "GET\tv1\tmirtle\t1.3.6.1.2.1.1.5.0|5|");
    EXPECT_EQ(lines[1], "SET\tv1\tquenbor\t1.3.6.1.2.1.1.6.0|4|two words");
    EXPECT_EQ(lines[2], "SET\tv1\tquenbor\t" + KorvelOid("10.76.19.1.1.9.0") + "|2|1");
}

TEST(SimulatorControls, SilenceEndsAndTheSimulatorStopsCleanly)
{
    KorvelSimulator sim;
    ASSERT_TRUE(sim.Running());
    // The switch stays silent for 800 ms. A 300 ms get fails inside that time, and a get started
    // after a further 700 ms, past the silence, succeeds.
    ASSERT_TRUE(sim.SilenceFor(800));
    std::string value;
    EXPECT_FALSE(sim.Get("1.3.6.1.2.1.1.5.0", value, 300));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(sim.Get("1.3.6.1.2.1.1.5.0", value, 1000));
    // The test controls sit outside the maker's MIB.
    EXPECT_EQ(std::string(kSimControlRoot).rfind(korvelEnterprise, 0), std::string::npos);
    EXPECT_TRUE(sim.Stop());
}

// Armed for one request under sysName, then again for two (the later arming
// holds): other objects and the controls do not count, the second is
// answered, the next request meets a silent switch. A malformed arming is
// taken but arms nothing.
TEST(SimulatorControls, SilenceAfterCountsTheRequestsItNames)
{
    KorvelSimulator sim;
    ASSERT_TRUE(sim.Running());
    std::string value;
    // The second arming replaces the first, so two sysName requests are answered before silence
    // begins.
    ASSERT_TRUE(sim.SilenceAfter(1, 5000, "1.3.6.1.2.1.1.5"));
    ASSERT_TRUE(sim.SilenceAfter(2, 5000, "1.3.6.1.2.1.1.5"));
    EXPECT_TRUE(sim.Get("1.3.6.1.2.1.1.6.0", value, 1000));
    // Neither the sysLocation get above nor this control write counts toward the armed requests.
    EXPECT_TRUE(sim.SetReplyDelay(0));
    EXPECT_TRUE(sim.Get("1.3.6.1.2.1.1.5.0", value, 1000));
    EXPECT_TRUE(sim.Get("1.3.6.1.2.1.1.5.0", value, 1000));
    // After the second counted request the switch is silent for any object, so even sysLocation
    // gets no answer.
    EXPECT_FALSE(sim.Get("1.3.6.1.2.1.1.6.0", value, 300));

    KorvelSimulator other;
    ASSERT_TRUE(other.Running());
    // Each arming is accepted with status 0, but none arms anything: four sysName gets all
    // succeed, more than any count could allow.
    for (const char* arming : {"2", "x:100", "2:100:1.3.x", "2:100;1.3"})
        ASSERT_EQ(other.Set(kSimSilenceAfter, SnmpValueOctetString, arming), 0) << arming;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(other.Get("1.3.6.1.2.1.1.5.0", value, 1000)) << i;
}

TEST(SimulatorCommandLine, RefusesWhatItCannotServe)
{
    const std::string sim = KORVEL_SIM_PATH;
    const std::string data = " --data " + KorvelSimulator::BaseData();
    // Each argument set is one refusal: an address not on this host, a wildcard address, port 0,
    // an unknown auth algorithm, a short password and a missing data file.
    for (const std::string& args : {data + " --address 192.0.2.1", data + " --address 0.0.0.0",
                                    std::string(" --port 0"), data + " --user bad:MD4:password1",
                                    data + " --user u:MD5:short", std::string(" --data /nonexistent.snmprec")}) {
        int rc = std::system((sim + args + " >/dev/null 2>&1").c_str());
        // The simulator must exit normally with code 2 for each refusal, not crash or serve
        // anyway.
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 2) << args;
    }
}

} // namespace

TEST(SimulatorBehaviours, ACreatedComponentRowHoldsItsAddressUnlessItsIndexIsNoAddress)
{
    KorvelSimulator sim({KorvelSimulator::BaseData(), KorvelSimulator::TestData("surveillance.snmprec")});
    ASSERT_TRUE(sim.Running());
    const std::string table = KorvelOid("10.76.19.1.26.2.1.1");
    // Setting column 5 to 4 (createAndGo) under a six-part index creates the row.
    ASSERT_EQ(sim.Set(table + ".5.2.17.34.51.68.85", SnmpValueInteger, "4"), 0);
    // The address column is built from the index's six last sub-identifiers, one byte each.
    EXPECT_EQ(sim.Get(table + ".1.2.17.34.51.68.85"), std::string("\x02\x11\x22\x33\x44\x55"));
    // 300 is no octet: the row keeps the address it was made with, not 300 cut to 44.
    ASSERT_EQ(sim.Set(table + ".5.2.17.34.51.68.300", SnmpValueInteger, "4"), 0);
    // The sub-identifier 300 does not fit a byte, yet the row must still be created, without the
    // byte-truncated address.
    EXPECT_NE(sim.Get(table + ".1.2.17.34.51.68.300"), std::string("\x02\x11\x22\x33\x44\x2c"));
    EXPECT_TRUE(sim.Has(table + ".1.2.17.34.51.68.300"));
}

// A transfer's status follows the steps it was started with; the test control
// sets the status, which the switch's managers cannot; a save reads 1 for the
// time its control gives.
TEST(SimulatorBehaviours, TransferStepsStatusControlAndSaveTime)
{
    KorvelSimulator sim(
        {KorvelSimulator::BaseData(), std::string(KORVEL_SOURCE_DIR) + "/tools/korvel-sim/data/firmware.snmprec"});
    ASSERT_TRUE(sim.Running());
    const std::string status = KorvelOid("10.76.19.1.3.10.6.0");
    // Each step is a status and the milliseconds it holds before the next. The last step, 2, has
    // no time and stays.
    ASSERT_EQ(sim.Set(kSimTransferSteps, SnmpValueOctetString, "4:600,3:600,2"), 0);
    ASSERT_EQ(sim.Set(KorvelOid("10.76.19.1.3.10.5.0"), SnmpValueInteger, "2"), 0);
    EXPECT_EQ(sim.Get(status), "4");
    // Each wait polls up to 100 times, 20 ms apart, about two seconds in all, which is well beyond
    // the 600 ms step.
    for (int i = 0; i < 100 && sim.Get(status) != "3"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(sim.Get(status), "3");
    for (int i = 0; i < 100 && sim.Get(status) != "2"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(sim.Get(status), "2");
    // The firmware branch did not move.
    EXPECT_EQ(sim.Get(KorvelOid("10.76.19.1.3.9.6.0")), "0");

    // A manager's SET of the status object is refused, while the same value through the control
    // object below takes effect.
    EXPECT_NE(sim.Set(status, SnmpValueInteger, "3"), 0);
    ASSERT_EQ(sim.Set(kSimConfigStatus, SnmpValueInteger, "3"), 0);
    EXPECT_EQ(sim.Get(status), "3");

    const std::string save = KorvelOid("10.76.19.1.1.10.0");
    // The control makes a save read 1 for 400 ms before it turns to 2, which the loop below waits
    // for.
    ASSERT_EQ(sim.Set(kSimSaveMs, SnmpValueInteger, "400"), 0);
    ASSERT_EQ(sim.Set(save, SnmpValueInteger, "1"), 0);
    EXPECT_EQ(sim.Get(save), "1");
    for (int i = 0; i < 100 && sim.Get(save) != "2"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(sim.Get(save), "2");
}

} // namespace sim_test
