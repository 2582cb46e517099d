// The substitute host: answers the game's videos, video checks and purchases as the phone's
// host would, from the page's address, like the desktop's --host and --host-delay:
//   ?host=succeed|fail|never   every request succeeds, fails, or is never answered
//   &hostDelay=SECONDS         seconds before an answer (0 to 3600; default 1)
// A real host replaces window.sugaryHost with an object of its own with the same receive().
//
// The interface between the game and its host:
//   window.sugaryHost.receive(text)  the game calls this once per message; `text` is the
//                                    bridge's JSON, the same the phone's host gets through JNI
//   window.sugaryGame.answer(text)   the host calls this with each answer, the same JSON the
//                                    phone's host passes to CPPNativeCallHandler
'use strict';

(function () {
  const params = new URLSearchParams(window.location.search);
  const mode = ['succeed', 'fail', 'never'].includes(params.get('host')) ? params.get('host') : 'succeed';
  let delay = Number(params.get('hostDelay'));
  if (!params.has('hostDelay') || !Number.isFinite(delay) || delay < 0 || delay > 3600) delay = 1;

  function answerText(method, resultCode, sku) {
    return JSON.stringify({
      to_group: 'Ads_Group',
      calling_method_name: method,
      calling_method_params: { [method]: { resultCode, sku } },
    });
  }

  // A short overlay so the player sees that a video or a purchase went to the host.
  function show(kind, detail) {
    const overlay = document.getElementById('host-overlay');
    if (!overlay) return;
    const status = mode === 'never' ? 'no answer will come' : mode === 'succeed' ? 'the host will say yes' : 'the host will say no';
    overlay.replaceChildren();
    const title = document.createElement('div');
    title.className = 'kind';
    title.textContent = kind;
    const line = document.createElement('div');
    line.textContent = `${detail} \u2014 ${status}`;
    overlay.append(title, line);
    overlay.hidden = false;
    clearTimeout(show.timer);
    show.timer = setTimeout(() => { overlay.hidden = true; }, Math.max(delay, 1) * 1000);
  }

  const host = {
    mode,
    delay,
    messages: [],  // every message received, parsed (the browser test reads them)
    answers: [],   // every answer sent back
    receive(text) {
      let message;
      try { message = JSON.parse(text); } catch (e) { return; }
      host.messages.push(message);
      const p = message.calling_method_params;
      if (message.calling_method_name !== 'sendAdActions' || !p || !p.to_be_called) return;
      const isBuy = p.type === 'Buy';
      if (p.type !== 'Video' && p.type !== 'Reward' && !isBuy) return;
      if (p.type === 'Video') show('Video', p.eventcode);
      if (isBuy) show('Purchase', `pack ${p.eventcode}`);
      if (mode === 'never') return;
      const sku = isBuy ? (/^-?\d+$/.test(p.eventcode) ? Number(p.eventcode) : -1) : p.eventcode;
      const answer = answerText(p.to_be_called, mode === 'succeed' ? 1 : 0, sku);
      setTimeout(() => {
        host.answers.push(answer);
        if (window.sugaryGame) window.sugaryGame.answer(answer);
      }, delay * 1000);
    },
  };
  window.sugaryHost = host;
})();
