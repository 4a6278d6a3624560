// Serves the page's folder on 127.0.0.1 with each file's type (the .wasm's too, which the
// browser compiles while it arrives only under application/wasm) and gzip where the browser
// takes it, each file compressed once. Prints the address it listens on.
//   node web/serve.js FOLDER [PORT]   (PORT 0 or none: any free port)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const folder = path.resolve(process.argv[2] || 'build/web');
const port = Number(process.argv[3] || 0);
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.trpl': 'application/octet-stream',
  '.lev': 'application/octet-stream',
};
const compressed = new Map();  // file -> [mtime, gzip bytes]

function gzipped(file, stat) {
  const kept = compressed.get(file);
  if (kept && kept[0] === stat.mtimeMs) return kept[1];
  const bytes = zlib.gzipSync(fs.readFileSync(file), {level: 9});
  compressed.set(file, [stat.mtimeMs, bytes]);
  return bytes;
}

const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
  let stat;
  try {
    if (!file.startsWith(folder + path.sep)) throw new Error('outside');
    stat = fs.statSync(file);
    if (!stat.isFile()) throw new Error('not a file');
  } catch {
    response.writeHead(404, {'Content-Type': 'text/plain'});
    response.end('not found\n');
    return;
  }
  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    // The browser asks again each visit and gets 304 while nothing changed; the game's data is
    // also kept in IndexedDB by the page itself.
    'Cache-Control': 'no-cache',
    'Last-Modified': stat.mtime.toUTCString(),
  };
  if (request.headers['if-modified-since'] === headers['Last-Modified']) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  let body;
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    body = gzipped(file, stat);
    headers['Content-Encoding'] = 'gzip';
    headers['Vary'] = 'Accept-Encoding';
  } else {
    body = fs.readFileSync(file);
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
});
server.listen(port, '127.0.0.1', () => {
  console.log('http://127.0.0.1:' + server.address().port + '/');
});
