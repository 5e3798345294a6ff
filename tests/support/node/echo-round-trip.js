// The Node.js side of the round-trip benchmark: a socket.io-client on the WebSocket transport sends
// "echo" to the test server and waits for it to come back, one at a time, and prints the mean
// round trip in microseconds.
//   node echo-round-trip.js URL COUNT
"use strict";
const { io } = require("socket.io-client");

const [url, count = "1000"] = process.argv.slice(2);
const total = Number(count);
const socket = io(url, { transports: ["websocket"], reconnection: false });
const payload = { n: 1 };

socket.on("connect", () => {
  let done = 0;
  let started = 0n;
  let spent = 0n;
  const send = () => {
    started = process.hrtime.bigint();
    socket.emit("echo", payload);
  };
  socket.on("echo", () => {
    // The first trip warms up the connection and is not counted.
    if (done > 0) spent += process.hrtime.bigint() - started;
    if (++done > total) {
      process.stdout.write(`${Number(spent) / 1000 / total}\n`);
      socket.close();
      return;
    }
    send();
  });
  send();
});
socket.on("connect_error", (error) => {
  process.stderr.write(`${error.message}\n`);
  process.exit(1);
});
