// Connects to the host, asks for the rules and keeps every message.
self.received = [];
self.state = "connecting";
const port = chrome.runtime.connectNative("com.varnel.corvantahost");
port.onMessage.addListener((message) => {
  self.received.push(message);
});
port.onDisconnect.addListener(() => {
  const error = chrome.runtime.lastError;
  self.state = "disconnected: " + (error ? error.message : "");
});
port.postMessage("#@getAllInfo");
self.state = "connected";
