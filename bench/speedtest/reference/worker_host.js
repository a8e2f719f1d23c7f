// SPDX-License-Identifier: MIT
// What a browser gives a Web Worker, on a Node worker thread: `self`, `postMessage`, `onmessage`
// and a WebSocket (the `ws` package) that trusts the bench's CA. The official client's own worker
// file is then loaded as it is published.
'use strict';

const fs = require('node:fs');
const { parentPort, workerData } = require('node:worker_threads');
const BaseWebSocket = require('ws');

const ca = workerData.caFile ? fs.readFileSync(workerData.caFile) : undefined;

/** A browser WebSocket takes no TLS options; the system store plus the bench CA stand in for its trust. */
class WebSocket extends BaseWebSocket {
  constructor(url, protocols) {
    super(url, protocols, ca ? { ca } : {});
  }
}

globalThis.self = globalThis;
globalThis.WebSocket = WebSocket;
globalThis.postMessage = (message) => parentPort.postMessage(message);

require(workerData.script);
parentPort.on('message', (data) => globalThis.self.onmessage({ data }));
