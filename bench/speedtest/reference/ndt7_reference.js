// SPDX-License-Identifier: MIT
// Runs M-Lab's official ndt7 JavaScript client (@m-lab/ndt7, unmodified) against one ndt7 server:
// a download, then an upload, each as the library runs it in a browser's Web Worker. Prints one JSON
// line: per direction the figure the official web client shows (download: its own mean goodput;
// upload: the server's TCPInfo BytesReceived over ElapsedTime), the bytes moved, the wall time and
// this process's CPU seconds (all threads).
// Usage: node ndt7_reference.js --server HOST:PORT [--ca-file FILE]
'use strict';

const path = require('node:path');
const { Worker: ThreadWorker } = require('node:worker_threads');

function option(name) {
  const index = process.argv.indexOf(name);
  return index >= 0 ? process.argv[index + 1] : undefined;
}

const server = option('--server');
const caFile = option('--ca-file');
if (!server) {
  console.error('usage: node ndt7_reference.js --server HOST:PORT [--ca-file FILE]');
  process.exit(2);
}

/** The Web Worker API the library expects, over a Node worker thread running worker_host.js. */
class Worker {
  constructor(script) {
    this.onmessage = null;
    this.thread = new ThreadWorker(path.join(__dirname, 'worker_host.js'), {
      workerData: { script, caFile: caFile ? path.resolve(caFile) : undefined },
    });
    this.thread.on('message', (data) => this.onmessage && this.onmessage({ data }));
    this.thread.on('error', (error) => this.onmessage && this.onmessage({ data: { MsgType: 'error', Error: String(error) } }));
  }

  postMessage(message) {
    this.thread.postMessage(message);
  }

  terminate() {
    this.thread.terminate();
  }
}
globalThis.Worker = Worker;

const ndt7 = require('@m-lab/ndt7');
const libraryDirectory = path.dirname(require.resolve('@m-lab/ndt7'));

function cpuSeconds() {
  const usage = process.cpuUsage();
  return (usage.user + usage.system) / 1e6;
}

async function measure(run, figure) {
  let complete;
  let error;
  const cpuStart = cpuSeconds();
  const wallStart = performance.now();
  const code = await run({
    error: (message) => { error = String(message); },
    downloadComplete: (data) => { complete = data; },
    uploadComplete: (data) => { complete = data; },
  });
  const result = {
    seconds: (performance.now() - wallStart) / 1000,
    cpuSeconds: cpuSeconds() - cpuStart,
  };
  if (code !== 0 || !complete) {
    result.error = error || `code ${code}`;
    return result;
  }
  Object.assign(result, figure(complete));
  return result;
}

async function main() {
  const config = {
    server,
    protocol: 'wss',
    mlabDataPolicyInapplicable: true,
    metadata: { client_name: 'pelorin-bench-reference' },
    downloadworkerfile: path.join(libraryDirectory, 'ndt7-download-worker.js'),
    uploadworkerfile: path.join(libraryDirectory, 'ndt7-upload-worker.js'),
  };
  const urls = ndt7.discoverServerURLs(config, {});
  const download = await measure((callbacks) => ndt7.downloadTest(config, callbacks, urls), (data) => ({
    mbps: data.LastClientMeasurement.MeanClientMbps,
    bytes: data.LastClientMeasurement.NumBytes,
  }));
  const upload = await measure((callbacks) => ndt7.uploadTest(config, callbacks, urls), (data) => {
    const client = data.LastClientMeasurement;
    const tcpInfo = data.LastServerMeasurement && data.LastServerMeasurement.TCPInfo;
    const mbps = tcpInfo && tcpInfo.ElapsedTime > 0
      ? tcpInfo.BytesReceived * 8 / tcpInfo.ElapsedTime
      : client.MeanClientMbps;
    return { mbps, bytes: client ? client.NumBytes : 0 };
  });
  console.log(JSON.stringify({ client: 'official', download, upload }));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
