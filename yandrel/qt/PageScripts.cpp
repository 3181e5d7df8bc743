#include "qt/PageScripts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace yandrel::qt::pagescripts {

namespace {

// Helpers shared by the injected script and the one-shot scripts. The one-shot scripts carry
// their own copy so they work even where the injected script has not run yet.
const char* const kPrelude = R"JS(
var yandrel = window.__yandrel || (window.__yandrel = (function () {
  // One id per document, so the shell can tell a report of the page being left from one of
  // the page that replaced it.
  var doc = Math.random().toString(36).slice(2) + '.' + Date.now().toString(36);
  var FIELDS = 'input,select,textarea,button';
  var MAX_DEPTH = 500;
  function keysOf(el) {
    var keys = [];
    if (el.name) keys.push(String(el.name));
    if (el.id && el.id !== el.name) keys.push(String(el.id));
    return keys;
  }
  function isField(el) {
    return !!el && el.nodeType === 1 && /^(INPUT|SELECT|TEXTAREA|BUTTON)$/.test(el.tagName);
  }
  // name or id -> values of every field that carries it (more than one value: ambiguous).
  function fields() {
    var map = {};
    var list = document.querySelectorAll(FIELDS);
    for (var i = 0; i < list.length; ++i) {
      var el = list[i], keys = keysOf(el);
      for (var k = 0; k < keys.length; ++k)
        (map.hasOwnProperty(keys[k]) ? map[keys[k]] : (map[keys[k]] = [])).push(String(el.value));
    }
    return map;
  }
  function fieldNamed(name) {
    var found = [], list = document.querySelectorAll(FIELDS);
    for (var i = 0; i < list.length; ++i)
      if (list[i].name === name || list[i].id === name) found.push(list[i]);
    return found.length === 1 ? found[0] : null;
  }
  // text -> "text"; comment -> ["!", data]; element -> [tag, [name, value, ...], children...]
  function tree(node, depth) {
    if (node.nodeType === 3) return node.data;
    if (node.nodeType === 8) return ['!', node.data];
    if (node.nodeType !== 1) return null;
    var attrs = [];
    for (var i = 0; i < node.attributes.length; ++i)
      attrs.push(node.attributes[i].name, node.attributes[i].value);
    var out = [node.tagName, attrs];
    if (depth < MAX_DEPTH) {
      var kids = node.tagName === 'TEMPLATE' ? [] : node.childNodes;
      for (var j = 0; j < kids.length; ++j) {
        var t = tree(kids[j], depth + 1);
        if (t !== null) out.push(t);
      }
    }
    return out;
  }
  function body() {
    if (!document.body) return null;
    var out = [], kids = document.body.childNodes;
    for (var i = 0; i < kids.length; ++i) {
      var t = tree(kids[i], 1);
      if (t !== null) out.push(t);
    }
    return out;
  }
  return { doc: doc, keysOf: keysOf, isField: isField, fields: fields, fieldNamed: fieldNamed, body: body,
           held: {} };
})());
)JS";

// Installed once per document. Edits are reported as they happen; a submission is held
// (preventDefault) and reported with the fields as they are at that moment, after the page's
// own submit handlers have run, so values a page script derives on submit are included. The
// shell answers with resubmit() or lets the submission drop.
const char* const kInjected = R"JS(
(function () {
  if (window.top !== window || yandrel.installed) return;
  yandrel.installed = true;
  var bridge = null, queue = [];
  function send(method, args) {
    if (bridge) bridge[method].apply(bridge, args); else queue.push([method, args]);
  }
  // The channel comes up asynchronously; reports made before that wait in the queue.
  if (typeof qt !== 'undefined' && qt.webChannelTransport) {
    new QWebChannel(qt.webChannelTransport, function (channel) {
      bridge = channel.objects[BRIDGE];
      var pending = queue; queue = [];
      for (var i = 0; i < pending.length; ++i) bridge[pending[i][0]].apply(bridge, pending[i][1]);
    });
  }
  function edited(e) {
    var el = e.target;
    if (!yandrel.isField(el)) return;
    var keys = yandrel.keysOf(el);
    if (keys.length) send('fieldEdited', [yandrel.doc, keys, String(el.value)]);
  }
  document.addEventListener('input', edited, true);
  document.addEventListener('change', edited, true);
  function encode(form, submitter) {
    var data = new URLSearchParams(new FormData(form));
    if (submitter) data.append(submitter[0], submitter[1]);
    return data.toString();
  }
  // Bubble phase on the window: runs after the form's own handlers, and a submission a page
  // handler cancelled is left alone.
  window.addEventListener('submit', function (e) {
    var form = e.target;
    if (e.defaultPrevented || !(form instanceof HTMLFormElement)) return;
    e.preventDefault();
    var index = Array.prototype.indexOf.call(document.forms, form);
    var s = e.submitter && e.submitter.name ? [String(e.submitter.name), String(e.submitter.value)] : null;
    yandrel.held[index] = s;
    var method = String(form.method || 'get').toLowerCase();
    var data = encode(form, s), url = String(form.action);
    if (method !== 'post') { url = url.split('#')[0].split('?')[0] + '?' + data; data = ''; }
    send('formSubmitted', [yandrel.doc, index, url, method, yandrel.fields(), data]);
  }, false);
  // The prototype's submit(): a field named "submit" shadows form.submit, and submit() fires
  // no submit event, so the held submission is not intercepted twice.
  yandrel.resubmit = function (index) {
    var form = document.forms[index];
    if (!form || !yandrel.held.hasOwnProperty(index)) return false;
    var s = yandrel.held[index], extra = null;
    delete yandrel.held[index];
    if (s) {
      extra = document.createElement('input');
      extra.type = 'hidden'; extra.name = s[0]; extra.value = s[1];
      form.appendChild(extra);
    }
    HTMLFormElement.prototype.submit.call(form);
    if (extra) extra.remove();
    return true;
  };
})();
)JS";

const char* const kSnapshot = R"JS(
(function () {
  return JSON.stringify({ doc: yandrel.doc, url: String(location.href), title: String(document.title),
                          ready: String(document.readyState), body: yandrel.body(), fields: yandrel.fields() });
})()
)JS";

const char* const kTitle = R"JS(
[yandrel.doc, String(document.title), String(location.href)]
)JS";

QString webChannelClient()
{
    // The client ships as a resource of Qt WebChannel; a <script src="qrc:..."> would not
    // load from http pages, so its text goes into the injected script.
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString jsonString(const QString& s)
{
    // A JSON array of one string is a valid JavaScript expression; strip the brackets.
    const QByteArray json = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

QString injected()
{
    QString script = webChannelClient();
    script += QLatin1String(kPrelude);
    script += QString::fromLatin1(kInjected).replace(QLatin1String("BRIDGE"), jsonString(QLatin1String(kBridgeName)));
    return script;
}

QString snapshot()
{
    return QLatin1String(kPrelude) + QLatin1String(kSnapshot);
}

QString title()
{
    return QLatin1String(kPrelude) + QLatin1String(kTitle);
}

QString setField(const QString& name, const QString& value)
{
    return QLatin1String(kPrelude) + QStringLiteral("(function (el, v) { if (!el) return false; el.value = v; "
                                                    "return true; })(yandrel.fieldNamed(%1), %2)")
                                         .arg(jsonString(name), jsonString(value));
}

QString resubmit(int formIndex)
{
    return QLatin1String(kPrelude) + QStringLiteral("!!(yandrel.resubmit && yandrel.resubmit(%1))").arg(formIndex);
}

} // namespace yandrel::qt::pagescripts
