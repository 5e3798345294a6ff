// The live-match peer of the tests: a real Socket.IO server on 127.0.0.1 that plays a match from
// the tutorial chunk files. The test reads the port from the descriptor PEER_READY_FD.
//   node live-match-server.js CHUNK_DIR [PING_INTERVAL_MS PING_TIMEOUT_MS]
// What it plays depends on the id of the "match-join":
//   "full"            every chunk from minute 5 to 90
//   "error-N"         a "match-error" with code N
//   "finish-early"    chunks to minute 45, then "match-finished"
//   "finish-late"     every chunk, then "match-finished"
//   "drop"            chunk 5, then the connection is dropped
//   "malformed"       broken, huge, deep and wrong-typed messages, then chunk 5
//   "silence"         the server stops pinging
//   "one-chunk"       chunk 5 only
//   "repeat-M-N"      chunk M, N times over (for the benchmark)
//   "finish-notice"   chunk 5, then "match-finish" without a payload
//   "finish-bad"      a "match-finished" that is not a finished record
//   "paced"           chunk 5, then the next chunk on each "send-next" up to minute 90
// After the third pong it sends "heartbeats". Any "echo" event is sent back as "echo"; "server-close" makes the server leave the namespace;
// "send-finished" with a winner is answered by "match-finished" for that winner.
"use strict";
const fs = require("fs");
const path = require("path");
const http = require("http");
const https = require("https");
const { Server } = require("socket.io");

const [chunkDir, pingInterval = "25000", pingTimeout = "20000"] = process.argv.slice(2);
const chunk = (minute) => JSON.parse(fs.readFileSync(path.join(chunkDir, `tutorial_live_match_${minute}.json`), "utf8"));
const minutes = (last) => Array.from({ length: last / 5 }, (_, i) => 5 * (i + 1));

// With PEER_TLS_CERT and PEER_TLS_KEY it serves wss:// instead.
const server = process.env.PEER_TLS_CERT
  ? https.createServer({ cert: fs.readFileSync(process.env.PEER_TLS_CERT), key: fs.readFileSync(process.env.PEER_TLS_KEY) })
  : http.createServer();
const io = new Server(server, { transports: ["websocket"], pingInterval: Number(pingInterval), pingTimeout: Number(pingTimeout) });

io.on("connection", (socket) => {
  let heartbeats = 0;
  socket.conn.on("heartbeat", () => {
    if (++heartbeats === 3) socket.emit("heartbeats", heartbeats);
  });
  socket.on("echo", (payload) => socket.emit("echo", payload));
  socket.on("server-close", () => socket.disconnect(true));
  socket.on("send-finished", (winner) => socket.emit("match-finished", { winner }));
  let pacedMinute = 0;
  socket.on("send-next", () => {
    if (pacedMinute > 0 && pacedMinute < 90) socket.emit("match-refresh", chunk((pacedMinute += 5)));
  });
  socket.on("match-join", (join) => {
    const id = join && typeof join.id === "string" ? join.id : "";
    socket.emit("joined", join);
    if (id === "paced") socket.emit("match-refresh", chunk((pacedMinute = 5)));
    if (id === "full" || id === "finish-late") {
      for (const m of minutes(90)) socket.emit("match-refresh", chunk(m));
      if (id === "finish-late") socket.emit("match-finished", { winner: "tutorial-team" });
    } else if (id.startsWith("error-")) {
      const code = Number(id.slice(6));
      socket.emit("match-error", { code, message: `Server text for code ${code}` });
    } else if (id === "finish-early") {
      for (const m of minutes(45)) socket.emit("match-refresh", chunk(m));
      socket.emit("match-finished", { winner: "tutorial-rival" });
    } else if (id === "drop") {
      socket.emit("match-refresh", chunk(5));
      setTimeout(() => socket.conn.close(), 50);
    } else if (id === "malformed") {
      socket.conn.write('2["match-refresh",{"minute":');
      socket.conn.write("2not json at all");
      socket.emit("match-refresh", "x".repeat(2 << 20));
      let deep = {};
      for (let i = 0; i < 200; ++i) deep = { d: deep };
      socket.emit("match-refresh", deep);
      socket.emit("match-refresh", { minute: "five", events: 7 });
      socket.emit("match-refresh", chunk(5));
    } else if (id.startsWith("repeat-")) {
      const [m, n] = id.slice(7).split("-").map(Number);
      for (let i = 0; i < n; ++i) socket.emit("match-refresh", chunk(m));
    } else if (id === "one-chunk") {
      socket.emit("match-refresh", chunk(5));
    } else if (id === "finish-notice") {
      socket.emit("match-refresh", chunk(5));
      socket.emit("match-finish");
    } else if (id === "finish-bad") {
      socket.emit("match-finished", "not an object");
    } else if (id === "silence") {
      clearTimeout(socket.conn.pingIntervalTimer);
      clearTimeout(socket.conn.pingTimeoutTimer);
      socket.conn.pingIntervalTimer = null;
      socket.conn.pingTimeoutTimer = null;
      socket.conn.schedulePing = () => {};
      socket.conn.resetPingTimeout = () => {};
      socket.emit("silent");
    }
  });
});

server.listen(0, "127.0.0.1", () => {
  const fd = Number(process.env.PEER_READY_FD || "1");
  fs.writeSync(fd, `${server.address().port}\n`);
});
