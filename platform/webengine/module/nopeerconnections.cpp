/*
 * Builds a page script that makes the WebRTC names undefined in a window and in the same-origin
 * windows below it. Inside the script, closeWindow deals with one window: it locks the names,
 * replaces the methods and getters through which frames appear or are reached, watches the
 * document and goes on to the subframes. Frames that come later lead back to closeWindow through
 * mutation records, load and insertion events, or the replaced methods. The shared set of watched
 * roots keeps a root from getting a second observer.
 */
#include "platform/webengine/module/nopeerconnections.h"

// The script's steps may be repeated on the same window, which happens since several paths lead to
// one frame. Redefining a locked name with the same value changes nothing, and wrap skips a
// property that is no longer configurable, so no method is wrapped twice. In watch the listeners
// are added before the check for a known root: opening a document drops its listeners while the
// root stays in the set, and adding a listener that is still there has no effect. Each name is
// defined in its own try, so one failure does not spare the others.
QWebEngineScript NoPeerConnections() {
  QWebEngineScript script;
  // The name identifies the script in a script collection, where it can be looked up.
  script.setName("bpx4-no-peer-connections");
  // The script must run before any page code. It first takes its own copies of the DOM methods and
  // getters it needs, bound through Function.prototype.call, and later calls those copies. Run
  // later, it could pick up functions the page has replaced, and the page could already have kept
  // a reference to a constructor.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  // The names have to go from the global object that the page itself uses, and an isolated world
  // has its own. Sharing that world also means that page changes to built-in prototypes reach the
  // script, which is why its descriptors and lookup tables have a null prototype.
  script.setWorldId(QWebEngineScript::MainWorld);
  // Each frame gets its own run of the script. This matters for frames of another origin: reading
  // their document from the parent throws, and closeWindow returns without doing anything. For
  // same-origin frames the parent's walk is still needed, because page code can reach a new
  // frame's blank window straight after inserting it.
  script.setRunsOnSubFrames(true);
  // Mutation records are delivered only after the running code ends, too late for a script
  // inserted beside a frame. If a div holding an iframe with a src and a script is appended,
  // insertSafely holds the src back during the call and restores it in `finally`, even when the
  // insertion throws. Nodes without a script go in unchanged. Written text is cut after each
  // closing angle bracket: an iframe tag pair followed by a script pair with code inside goes out
  // in four pieces, and the frame is closed after the first, before the script can run in the
  // fourth.
  script.setSourceCode(R"js((() => {
  const names = ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCDataChannel',
                 'RTCIceCandidate', 'RTCSessionDescription', 'RTCRtpSender', 'RTCRtpReceiver',
                 'RTCRtpTransceiver', 'RTCIceTransport', 'RTCDtlsTransport', 'RTCSctpTransport'];
  const {defineProperty, getOwnPropertyDescriptor} = Object;
  const uncurry = f => Function.prototype.call.bind(f);
  const getter = (on, name) => uncurry(getOwnPropertyDescriptor(on, name).get);
  const apply = uncurry(Function.prototype.apply);
  const Observer = MutationObserver, Watched = WeakSet;
  const observe = uncurry(Observer.prototype.observe);
  const listen = uncurry(EventTarget.prototype.addEventListener);
  const has = uncurry(Watched.prototype.has), add = uncurry(Watched.prototype.add);
  const target = getter(Event.prototype, 'target');
  const addedNodes = getter(MutationRecord.prototype, 'addedNodes');
  const count = getter(NodeList.prototype, 'length'), item = uncurry(NodeList.prototype.item);
  const nodeType = getter(Node.prototype, 'nodeType');
  const localName = getter(Element.prototype, 'localName');
  const shadowRootOf = getter(Element.prototype, 'shadowRoot');
  const viewOf = getter(Document.prototype, 'defaultView');
  const frameCount = getter(window, 'length');
  const getAttribute = uncurry(Element.prototype.getAttribute);
  const setAttribute = uncurry(Element.prototype.setAttribute);
  const removeAttribute = uncurry(Element.prototype.removeAttribute);
  const indexOf = uncurry(String.prototype.indexOf), slice = uncurry(String.prototype.slice);
  const selectIn = {__proto__: null, 1: uncurry(Element.prototype.querySelectorAll),
                    9: uncurry(Document.prototype.querySelectorAll),
                    11: uncurry(DocumentFragment.prototype.querySelectorAll)};
  const selectAll = (node, selector) => selectIn[nodeType(node)](node, selector);
  const windowOf = {__proto__: null, iframe: getter(HTMLIFrameElement.prototype, 'contentWindow'),
                    frame: getter(HTMLFrameElement.prototype, 'contentWindow'),
                    object: getter(HTMLObjectElement.prototype, 'contentWindow')};
  const svgOf = uncurry(HTMLEmbedElement.prototype.getSVGDocument);
  const frames = 'iframe, frame, object, embed', addresses = ['src', 'srcdoc', 'data'];
  const frameTypes = ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement'];
  const inserting = [['Node', ['appendChild', 'insertBefore', 'replaceChild']],
                     ['Element', ['append', 'prepend', 'before', 'after', 'replaceWith',
                                  'replaceChildren', 'insertAdjacentElement']],
                     ['CharacterData', ['before', 'after', 'replaceWith']],
                     ['Document', ['append', 'prepend', 'replaceChildren']],
                     ['Range', ['insertNode', 'surroundContents']]];
  const watched = new Watched();

  const closeFrame = node => {
    try {
      const name = localName(node);
      if (windowOf[name]) closeWindow(windowOf[name](node));
      else if (name === 'embed') closeWindow(viewOf(svgOf(node)));
    } catch (e) {}
  };
  // The frames of a node and of the shadow roots in it.
  const closeFramesIn = node => {
    if (nodeType(node) !== 1) return;
    closeFrame(node);
    const root = shadowRootOf(node);
    if (root) watch(root);
    const all = selectAll(node, '*');
    for (let i = 0, n = count(all); i < n; ++i) {
      const element = item(all, i);
      closeFrame(element);
      const inner = shadowRootOf(element);
      if (inner) watch(inner);
    }
  };
  const onAdded = changes => {
    for (let c = 0; c < changes.length; ++c) {
      const nodes = addedNodes(changes[c]);
      for (let i = 0, n = count(nodes); i < n; ++i) closeFramesIn(item(nodes, i));
    }
  };
  const onEvent = e => { try { closeFramesIn(target(e)); } catch (x) {} };
  // A document or shadow root whose frames are closed as they come.
  const watch = root => {
    try {
      listen(root, 'DOMNodeInserted', onEvent, true);
      listen(root, 'load', onEvent, true);
      if (has(watched, root)) return;
      add(watched, root);
      observe(new Observer(onAdded), root, {__proto__: null, childList: true, subtree: true});
      const all = selectAll(root, '*');
      for (let i = 0, n = count(all); i < n; ++i) closeFramesIn(item(all, i));
    } catch (e) {}
  };

  // Nodes put into a document together: a frame's window appears blank as they come, and a
  // script among them runs before anything is told. So a frame that comes with a script comes
  // without its address: its blank window is closed as it loads, then it gets the address.
  const insertSafely = (insert, into, nodes) => {
    const held = [];
    for (let i = 0; i < nodes.length; ++i) {
      try {
        const node = nodes[i], type = nodeType(node);
        if (!selectIn[type]) continue;
        const element = type === 1;
        if (!(element && localName(node) === 'script') && !count(selectAll(node, 'script')))
          continue;
        const found = selectAll(node, frames);
        for (let f = element ? -1 : 0, n = count(found); f < n; ++f) {
          const frame = f < 0 ? node : item(found, f);
          for (let a = 0; a < addresses.length; ++a) {
            const value = getAttribute(frame, addresses[a]);
            if (value === null) continue;
            held[held.length] = [frame, addresses[a], value];
            removeAttribute(frame, addresses[a]);
          }
        }
      } catch (e) {}
    }
    try {
      return apply(insert, into, nodes);
    } finally {
      for (let i = 0; i < held.length; ++i) {
        closeFrame(held[i][0]);
        setAttribute(held[i][0], held[i][1], held[i][2]);
      }
    }
  };
  // What a document is written, a tag at a time: a frame a tag makes is closed before a script
  // after it runs.
  const writeSafely = (write, document, text) => {
    let from = 0;
    do {
      const end = indexOf(text, '>', from);
      const to = end < 0 ? text.length : end + 1;
      write(document, slice(text, from, to));
      from = to;
      watch(document);  // a first write opens the document, which drops its listeners
      const found = selectAll(document, frames);
      for (let f = 0, n = count(found); f < n; ++f) closeFrame(item(found, f));
    } while (from < text.length);
  };

  // A method or getter of a window's own kind replaced once by what make() gives for it.
  const wrap = (on, name, make) => {
    const was = getOwnPropertyDescriptor(on, name);
    if (!was || !was.configurable) return;
    defineProperty(on, name, was.get ? {__proto__: null, configurable: false, get: make(was.get)}
                                     : {__proto__: null, configurable: false, writable: false,
                                        value: make(was.value)});
  };
  const closingFrame = got => function() {
    const value = apply(got, this, arguments);
    closeFrame(this);
    return value;
  };
  const closeWindow = w => {
    let document;
    try { document = w && w.document; } catch (e) { return; }  // another origin's
    if (!document) return;
    for (let i = 0; i < names.length; ++i) {
      try {
        defineProperty(w, names[i], {__proto__: null, value: undefined, writable: false,
                                     configurable: false});
      } catch (e) {}
    }
    try {
      for (let t = 0; t < frameTypes.length; ++t) {
        wrap(w[frameTypes[t]].prototype, 'contentWindow', closingFrame);
        wrap(w[frameTypes[t]].prototype, 'contentDocument', closingFrame);
      }
      wrap(w.HTMLEmbedElement.prototype, 'getSVGDocument', closingFrame);
      wrap(w.Element.prototype, 'attachShadow', attach => function(init) {
        const root = apply(attach, this, arguments);
        watch(root);
        return root;
      });
      for (let i = 0; i < inserting.length; ++i) {
        const proto = w[inserting[i][0]].prototype, methods = inserting[i][1];
        for (let m = 0; m < methods.length; ++m)
          wrap(proto, methods[m], insert => function() {
            return insertSafely(insert, this, arguments);
          });
      }
      const written = getOwnPropertyDescriptor(w.Document.prototype, 'write');
      if (written && written.configurable) {
        const write = uncurry(written.value);
        const writing = end => function() {
          let text = '';
          for (let i = 0; i < arguments.length; ++i) text += arguments[i];
          writeSafely(write, this, text + end);
        };
        wrap(w.Document.prototype, 'write', () => writing(''));
        wrap(w.Document.prototype, 'writeln', () => writing('\n'));
      }
      wrap(w, 'open', open => function() {
        const opened = apply(open, this, arguments);
        closeWindow(opened);
        return opened;
      });
      wrap(w.Document.prototype, 'open', open => function() {
        const opened = apply(open, this, arguments);
        if (arguments.length > 2) closeWindow(opened);
        else watch(this);  // opening a document drops its listeners
        return opened;
      });
    } catch (e) {}
    watch(document);
    try {
      listen(w, 'DOMNodeInserted', onEvent, true);  // before the page's own listeners
      for (let i = 0, n = frameCount(w); i < n; ++i) closeWindow(w[i]);
    } catch (e) {}
  };
  closeWindow(window);
})();)js");
  // Returning the script does not install it: it takes effect once the caller inserts it into the
  // script collection of a page or profile, for documents created after that.
  return script;
}
