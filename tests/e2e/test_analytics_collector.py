"""Analytics leave the game for an OpenTelemetry collector (OTLP/HTTP, JSON): a small collector on
loopback checks the shape of every request. While it refuses (503) the events wait in the
backlog beside the settings, through a kill and a restart of the game; once it takes them, they
arrive in the order they were logged and the backlog empties. A batch whose answer is lost comes
again with the same record ids, so the collector keeps each event once. The JSON-lines file has
every event too."""

import http.server
import json
import os
import re
import shutil
import sqlite3
import tempfile
import threading
import time

from e2e_support import MalldayDriver, Tally, game_binary

ANALYTICS = {"path": "AnalyticsManager", "component": "PexAnalyticsManager"}


class Collector(http.server.ThreadingHTTPServer):
    def __init__(self):
        super().__init__(("127.0.0.1", 0), CollectorHandler)
        self.accepting = False
        self.lose_answers = 0  # batches taken whose answer is then lost (a 503 in its place)
        self.names = []  # every record received, duplicates too
        self.kept = {}  # record id -> name: what a collector that drops duplicates keeps
        self.order = []  # record ids in the order first received
        self.problems = []
        self.refused = 0


class CollectorHandler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        server = self.server
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if not server.accepting:
            server.refused += 1
            return self.reply(503)
        try:
            records = check_request(self.path, self.headers.get("Content-Type"), body)
        except (AssertionError, KeyError, IndexError, TypeError, ValueError) as problem:
            server.problems.append(repr(problem))
            return self.reply(400)
        for uid, name in records:
            server.names.append(name)
            if uid in server.kept:
                if server.kept[uid] != name:
                    server.problems.append("record id %s named %r and %r" % (uid, server.kept[uid], name))
                continue
            server.kept[uid] = name
            server.order.append(uid)
        if server.lose_answers > 0:
            server.lose_answers -= 1
            return self.reply(503)
        self.reply(200, b"{}")

    def reply(self, status, body=b""):
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def check_request(path, content_type, body):
    """The OTLP logs request shape; returns the (record id, event name) pairs in it."""
    assert path == "/v1/logs", path
    assert content_type == "application/json", content_type
    document = json.loads(body)
    [resource_logs] = document["resourceLogs"]
    attributes = {a["key"]: a["value"]["stringValue"] for a in resource_logs["resource"]["attributes"]}
    assert attributes["service.name"] == "com.pex.mallday", attributes
    [scope] = resource_logs["scopeLogs"]
    records = []
    for record in scope["logRecords"]:
        assert re.fullmatch(r"\d{19}", record["timeUnixNano"]), record
        assert record["severityText"] == "INFO" and record["severityNumber"] == 9, record
        name = record["body"]["stringValue"]
        attributes = {a["key"]: a["value"]["stringValue"] for a in record["attributes"]}
        assert attributes["event.name"] == name, record
        assert re.fullmatch(r"[0-9a-f]{32}", attributes["log.record.uid"]), record
        records.append((attributes["log.record.uid"], name))
    assert records, "an empty batch"
    assert len({uid for uid, _ in records}) == len(records), "two records of one batch share an id"
    return records


def run_game(data_dir, config, events, wait_for=None, seconds=2.5):
    with MalldayDriver(game_binary(), scene="Splash", data_dir=data_dir, extra_args=["--config", config]) as game:
        game.check({"cmd": "step", "frames": 2})
        for name in events:
            game.check(dict(ANALYTICS, cmd="call", method="LogEventName", args=[name]))
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and not (wait_for and wait_for()):
            game.check({"cmd": "step", "frames": 5})
            time.sleep(0.02)
        for _ in range(10):  # the game reads the collector's last answer
            game.check({"cmd": "step"})
            time.sleep(0.02)
        return [l["text"] for l in game.check({"cmd": "log"})["lines"]]


def main():
    tally = Tally()
    data_dir = tempfile.mkdtemp(prefix="mallday-analytics-")
    collector = Collector()
    threading.Thread(target=collector.serve_forever, daemon=True).start()
    config = os.path.join(data_dir, "config.json")
    with open(config, "w") as f:
        json.dump({"analyticsCollector": "http://127.0.0.1:%d" % collector.server_address[1]}, f)
    try:
        with tally.case("while the collector refuses, events wait and one line says so"):
            lines = run_game(data_dir, config, ["offline-one", "offline-two"])
            assert collector.refused >= 2, "it retries (%d tries)" % collector.refused
            assert collector.refused <= 4, "with growing delays, not every frame (%d tries)" % collector.refused
            failures = [l for l in lines if "analytics: sending to" in l]
            assert len(failures) == 1, failures
            db = sqlite3.connect(os.path.join(data_dir, "analytics-backlog.db"))
            kept = [row[0] for row in db.execute("SELECT name FROM backlog ORDER BY id")]
            db.close()
            assert kept.index("offline-one") < kept.index("offline-two") < kept.index("OnApplicationQuit"), kept

        with tally.case("events the game took just before it was killed wait in the backlog"):
            killed = ["killed-%d" % i for i in range(20)]
            with MalldayDriver(game_binary(), scene="Splash", data_dir=data_dir, extra_args=["--config", config]) as game:
                game.check({"cmd": "step", "frames": 2})
                for name in killed:
                    game.check(dict(ANALYTICS, cmd="call", method="LogEventName", args=[name]))
                # The player leaves the game, and the phone's system ends it in the background.
                game.check({"cmd": "focus", "value": False})
                game.kill()  # before another frame
            db = sqlite3.connect(os.path.join(data_dir, "analytics-backlog.db"))
            kept = [row[0] for row in db.execute("SELECT name FROM backlog ORDER BY id")]
            db.close()
            assert kept[-21:] == killed + ["OnApplicationPause"], kept

        with tally.case("after a restart the backlog goes first, in order, then the new events"):
            collector.accepting = True
            collector.lose_answers = 1  # the first batch arrives, but the game never hears so
            lines = run_game(data_dir, config, ["online-one"], wait_for=lambda: collector.names.count("online-one") >= 2)
            assert not collector.problems, collector.problems
            assert collector.names.count("offline-one") == 2, "the batch whose answer was lost came again"
            names = [collector.kept[uid] for uid in collector.order]
            assert names.index("offline-one") < names.index("offline-two") < names.index("killed-0"), names
            assert names.index("killed-19") < names.index("online-one"), names
            for name in ["offline-one", "offline-two"] + ["killed-%d" % i for i in range(20)]:
                assert names.count(name) == 1, "%s kept once by its record id" % name
            assert any("events from earlier runs wait" in l for l in lines), lines
            db = sqlite3.connect(os.path.join(data_dir, "analytics-backlog.db"))
            left = db.execute("SELECT COUNT(*) FROM backlog").fetchone()[0]
            db.close()
            assert left == 1, "%d events still in the backlog" % left  # the quit event, for the next run

        with tally.case("the JSON-lines file holds every event of both runs"):
            with open(os.path.join(data_dir, "analytics.jsonl")) as f:
                events = [json.loads(line)["event"] for line in f]
            for name in ["offline-one", "offline-two", "killed-19", "online-one", "GameLaunch-com.pex.mallday"]:
                assert name in events, (name, events)
            assert events.count("GameLaunch-com.pex.mallday") == 3, events
    finally:
        collector.shutdown()
        shutil.rmtree(data_dir, ignore_errors=True)
    tally.finish()


if __name__ == "__main__":
    main()
